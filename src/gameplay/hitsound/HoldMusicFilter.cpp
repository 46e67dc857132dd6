#include "gameplay/hitsound/HoldMusicFilter.h"

#include <algorithm>
#include <cmath>

#include "audio/tervox/Tervox.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace Lumivane::Gameplay::HitSound {

using Plugins::Tervox::Audio::Mixer;
using Plugins::Tervox::Audio::Tervox;

namespace {

constexpr float kEqGainDb = 10.0f;
constexpr float kFilterQ = 0.7071f;

}  // namespace

HoldMusicFilter::HoldMusicFilter() = default;

void HoldMusicFilter::Update(int chart_time_ms) {
    if (!Tervox::IsValid()) {
        last_flick_time_ms_.reset();
        return;
    }
    float centre = 630.0f;
    float mix = 0.0f;
    if (last_flick_time_ms_ && enabled_) {
        const int d = chart_time_ms - *last_flick_time_ms_;
        if (d < kFlickAccentMs) {
            const float e = std::exp(-2.2f * std::clamp(static_cast<float>(d) / kFlickAccentMs, 0.0f, 1.0f));
            centre *= std::pow(2.0f, 1.5f * e);
            mix = std::max(mix, 0.8f * e);
        } else {
            last_flick_time_ms_.reset();
        }
    }
    Apply(eq_, centre, 1.0f, mix);
    if (enabled_) {
        Apply(highpass_, 40.0f, kFilterQ, 0.0f);
        Apply(lowpass_, 10000.0f, kFilterQ, 0.0f);
    }
}

void HoldMusicFilter::EffectOff() {
    for (Stage* stage : {&eq_, &highpass_, &lowpass_}) {
        Apply(*stage, stage->memory.Frequency(), stage->memory.Second(), 0.0f);
    }
}

void HoldMusicFilter::Reset() {
    last_flick_time_ms_.reset();
    if (!switched_off_) {
        try {
            Tervox::ResetFilters(Mixer::Buffered);
        } catch (const Engine::EntryPointNotFoundException&) {
            // Reported by the first stage that is sent; a reset has nothing to undo then.
        }
    }
    eq_.memory.Reset(200.0f, 1.0f);
    highpass_.memory.Reset(40.0f, 0.0f);
    lowpass_.memory.Reset(10000.0f, 0.0f);
}

void HoldMusicFilter::Apply(Stage& stage, float frequency, float second, float mix) {
    if (switched_off_) {
        return;
    }
    if (!stage.memory.NeedsSend(frequency, second, mix)) {
        return;
    }
    if (Send(stage.kind, frequency, second, mix)) {
        stage.memory.Remember(frequency, second, mix);
    } else if (!switched_off_) {
        stage.memory.Mark();
    }
}

bool HoldMusicFilter::Send(Kind kind, float frequency, float second, float mix) {
    try {
        switch (kind) {
            case Kind::ParamEq:
                return Tervox::SetParamEQ(Mixer::Buffered, frequency, second, kEqGainDb, mix);
            case Kind::Highpass:
                return Tervox::SetHighpass(Mixer::Buffered, frequency, kFilterQ, mix);
            case Kind::Lowpass:
                return Tervox::SetLowpass(Mixer::Buffered, frequency, kFilterQ, mix);
        }
    } catch (const Engine::EntryPointNotFoundException&) {
        switched_off_ = true;
        Engine::Log::Warning(kMissingFilterWarning);
    }
    return false;
}

}  // namespace Lumivane::Gameplay::HitSound

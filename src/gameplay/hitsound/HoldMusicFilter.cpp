/*
 * Turns the notes reported during recent frames into settings for three filter stages. HoldHook
 * and HoldSlide reduce a note to a frame number, a weight and a position; Update drops old
 * entries, then combines slides and the last flick into the EQ and hooks into the pass filters.
 * Apply asks the stage memory whether a setting is worth sending, and Send makes the native call
 * and turns a missing entry point into switched_off_.
 */
#include "gameplay/hitsound/HoldMusicFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/tervox/Tervox.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::HitSound {

using Plugins::Tervox::Audio::Mixer;
using Plugins::Tervox::Audio::Tervox;

namespace {

constexpr float kEqGainDb = 10.0f;
constexpr float kFilterQ = 0.7071f;
// Room for more held notes than a chart holds at once, so registering never allocates.
constexpr std::size_t kHeldCapacity = 32;

}  // namespace

HoldMusicFilter::HoldMusicFilter() {
    held_hooks_.reserve(kHeldCapacity);
    held_slides_.reserve(kHeldCapacity);
}

void HoldMusicFilter::HoldHook(const Notes::HookNote& hook) {
    float strength = 0.0f;
    switch (hook.BodyState()) {
        case Notes::HookBodyJudgeState::Active:
            strength = 1.0f;
            break;
        case Notes::HookBodyJudgeState::Grace:
            strength = 0.5f;
            break;
        default:
            return;
    }
    const float x = Runtime::LaneGeometry::LanePosition(std::clamp(hook.StartLane(), 0, 3)).x;
    held_hooks_.push_back({Engine::Time::FrameCount(), strength, std::clamp(x / 6.0f, -1.0f, 1.0f)});
}

void HoldMusicFilter::HoldSlide(const Notes::SlideNote& slide, int chart_time_ms) {
    const Notes::Track* track = slide.Track();
    if (track == nullptr || chart_time_ms < slide.Time() || chart_time_ms > slide.EndTime()) {
        return;
    }
    float weight = 0.0f;
    switch (slide.BodyState()) {
        case Notes::SlideBodyJudgeState::Active:
            weight = 1.0f;
            break;
        case Notes::SlideBodyJudgeState::Grace1:
        case Notes::SlideBodyJudgeState::Grace2:
            weight = 0.5f;
            break;
        default:
            return;
    }
    const float radians = track->Rotation() * std::numbers::pi_v<float> / 180.0f;
    // Only the horizontal part of a turned track counts: centre 2, XAt 0.5, width 4 and 60 degrees
    // give 2 + 2 * 0.5 = 3, stored as 0.5.
    const float x = track->PositionX() + slide.XAt(chart_time_ms) * track->Width() * std::cos(radians);
    held_slides_.push_back({Engine::Time::FrameCount(), weight, std::clamp(x / 6.0f, -1.0f, 1.0f)});
}

void HoldMusicFilter::DropStale() {
    const std::int64_t now = Engine::Time::FrameCount();
    for (std::vector<Held>* held : {&held_hooks_, &held_slides_}) {
        // An entry of frame 10 lasts through frame 12. A note reported once a frame therefore
        // holds up to three entries, which carry it over a frame without a report.
        std::erase_if(*held, [now](const Held& entry) { return now - entry.frame > kHeldFrames; });
    }
}

void HoldMusicFilter::ClearRegistrations() {
    held_hooks_.clear();
    held_slides_.clear();
}

void HoldMusicFilter::Update(int chart_time_ms) {
    if (!Tervox::IsValid()) {
        ClearRegistrations();
        last_flick_time_ms_.reset();
        return;
    }
    DropStale();
    // Held slides: the weighted geometric mean of their frequencies, 200 Hz to 8 kHz across the screen.
    float centre = 630.0f;
    float bandwidth = 1.0f;
    float mix = 0.0f;
    float log_sum = 0.0f, weight_sum = 0.0f, strength = 0.0f;
    float lowest = 0.0f, highest = 0.0f;
    for (const Held& slide : held_slides_) {
        const float u = std::clamp((slide.position + 1.0f) / 2.0f, 0.0f, 1.0f);
        const float frequency = 200.0f * std::pow(40.0f, u);
        log_sum += slide.weight * std::log(frequency);
        weight_sum += slide.weight;
        strength = std::max(strength, slide.weight);
        lowest = lowest == 0.0f ? frequency : std::min(lowest, frequency);
        highest = std::max(highest, frequency);
    }
    if (weight_sum > 0.0f) {
        // Averaging logarithms gives the geometric mean: fully held slides at 200 Hz and 8000 Hz
        // centre at about 1265 Hz. Their 5.3 octaves are clamped to 5 and the mix falls to 0.8 / 5
        // = 0.16, so a wider boost is a weaker one.
        centre = std::exp(log_sum / weight_sum);
        bandwidth =
            lowest > 0.0f && highest > lowest ? std::clamp(std::log2(highest / lowest), 1.0f, 5.0f) : 1.0f;
        mix = strength * 0.8f / bandwidth;
    }
    if (last_flick_time_ms_ && enabled_) {
        const int d = chart_time_ms - *last_flick_time_ms_;
        if (d < kFlickAccentMs) {
            // 90 ms after the flick e is about 0.33, which raises the centre by half an octave and
            // the mix to at least about 0.27. A chart time before the flick is clamped to e = 1.
            const float e = std::exp(-2.2f * std::clamp(static_cast<float>(d) / kFlickAccentMs, 0.0f, 1.0f));
            centre *= std::pow(2.0f, 1.5f * e);
            mix = std::max(mix, 0.8f * e);
        } else {
            last_flick_time_ms_.reset();
        }
    }
    Apply(eq_, centre, bandwidth, mix);
    if (!enabled_) {
        return;
    }
    // Held hooks: the lowest lane cutoff opens the high-pass, the highest closes the low-pass.
    float hook_strength = 0.0f;
    float highpass = 0.0f, lowpass = 0.0f;
    for (const Held& hook : held_hooks_) {
        const float u = std::clamp((hook.position + 1.0f) / 2.0f, 0.0f, 1.0f);
        // Squaring u keeps the cutoff low for longer: position -1 gives 40 Hz, 0 about 159 Hz and
        // 1 gives 10000 Hz.
        const float cutoff = 40.0f * std::pow(250.0f, u * u);
        // hook_strength is still 0 at the first hook, which sets both limits, so it must be raised
        // last.
        highpass = hook_strength > 0.0f ? std::min(highpass, cutoff) : cutoff;
        lowpass = hook_strength > 0.0f ? std::max(lowpass, cutoff) : cutoff;
        hook_strength = std::max(hook_strength, hook.weight);
    }
    if (hook_strength <= 0.0f) {
        highpass = 40.0f;
        lowpass = 10000.0f;
    }
    // The cutoffs are kept at least three octaves apart. One hook at 159 Hz gives both the same
    // value, spread here to about 56 Hz and 450 Hz.
    if (lowpass < 8.0f * highpass) {
        const float mean = std::sqrt(highpass * lowpass);
        highpass = mean / 2.8284f;
        lowpass = mean * 2.8284f;
    }
    Apply(highpass_, highpass, kFilterQ, 0.5f * hook_strength);
    Apply(lowpass_, lowpass, kFilterQ, 0.5f * hook_strength);
}

void HoldMusicFilter::EffectOff() {
    ClearRegistrations();
    for (Stage* stage : {&eq_, &highpass_, &lowpass_}) {
        // Passing the remembered values leaves the mix as the one difference, so once mix 0 has
        // been sent, further calls send nothing unless a send failed.
        Apply(*stage, stage->memory.Frequency(), stage->memory.Second(), 0.0f);
    }
}

void HoldMusicFilter::Reset() {
    ClearRegistrations();
    last_flick_time_ms_.reset();
    if (!switched_off_) {
        try {
            Tervox::ResetFilters(Mixer::Buffered);
        } catch (const Engine::EntryPointNotFoundException&) {
            // Reported by the first stage that is sent; a reset has nothing to undo then.
        }
    }
    eq_.memory.Reset(200.0f, 1.0f);
    // The 0 differs from kFilterQ by more than 0.01, so the first pass-filter settings that Update
    // applies after a reset count as changed even at mix 0.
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
        // Send may have just set switched_off_, and then there is nothing to retry.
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
        // Apply returns early once this is set, which keeps the warning to one.
        switched_off_ = true;
        Engine::Log::Warning(kMissingFilterWarning);
    }
    return false;
}

}  // namespace Lumivane::Gameplay::HitSound

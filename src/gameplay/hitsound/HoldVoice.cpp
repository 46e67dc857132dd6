/*
 * Keeps a hold sounding by playing two copies of one buffer in turn, and can blend two
 * neighbouring layers by position. Start and Advance go through SetPair, which picks the layers,
 * lets Maintain relaunch and crossfade their slots, and has ApplyVolumes send the resulting
 * volumes to the channels. Once FadeOut has set fading_, Advance leaves the pair alone and scales
 * the weights saved at that moment until StopPair ends the sound. Whether a slot is playing is
 * worked out from the DSP clock and the stored start times, not asked of the library.
 */
#include "gameplay/hitsound/HoldVoice.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "audio/tervox/Tervox.h"

namespace Lumivane::Gameplay::HitSound {

using Plugins::Tervox::Audio::Mixer;
using Plugins::Tervox::Audio::Tervox;

HoldVoice::HoldVoice(const HoldVoicePcm& pcm) {
    // at() throws std::out_of_range when no layer has been stored, so the buffers must be
    // generated and stored before a voice is built.
    const std::vector<float>& mono = pcm.Layers().at(0);
    std::vector<float> stereo(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        stereo[2 * i] = mono[i];
        stereo[2 * i + 1] = mono[i];
    }
    Layer layer;
    // Each slot gets its own audio of the same data, so the tail of one can overlap the head of
    // the other. The length passed is in frames: 35280 frames mean 70560 interleaved floats.
    for (std::intptr_t& audio : layer.audio) {
        audio = Tervox::CreateAudioWithData(stereo, static_cast<int>(mono.size()), HoldVoicePcm::kSampleRate);
    }
    layers_.push_back(layer);
}

HoldVoice::~HoldVoice() {
    try {
        Release();
    } catch (const std::exception&) {
        // A library that went away took its audios with it; destruction must not throw.
    }
}

void HoldVoice::Refresh(Layer& layer, double now) {
    for (int slot = 0; slot < 2; ++slot) {
        // A slot whose buffer has run out is only marked here, so StopSlot later leaves its
        // channel alone.
        if (layer.playing[slot] && now - layer.start[slot] >= body_seconds_) {
            layer.playing[slot] = false;
        }
    }
}

int HoldVoice::PlayingSlots() {
    const double now = Tervox::OutputDSPTime();
    int count = 0;
    for (Layer& layer : layers_) {
        Refresh(layer, now);
        count += static_cast<int>(layer.playing[0]) + static_cast<int>(layer.playing[1]);
    }
    return count;
}

void HoldVoice::StopSlot(Layer& layer, int slot) {
    if (layer.playing[slot]) {
        Tervox::Stop(Mixer::Instant, layer.channel[slot]);
        layer.playing[slot] = false;
    }
}

void HoldVoice::StopPair() {
    for (int index : {lower_, upper_}) {
        if (index >= 0) {
            StopSlot(layers_[index], 0);
            StopSlot(layers_[index], 1);
        }
    }
    // With -1 in both, the next SetPair sees a changed pair and launches it from the beginning.
    lower_ = -1;
    upper_ = -1;
}

void HoldVoice::PlaySlot(Layer& layer, int slot, float gain, double now) {
    layer.channel[slot] =
        Tervox::Play(layer.audio[slot], volume_ * gain, Mixer::Instant, Tervox::ChannelAutoAssign);
    layer.start[slot] = now;
    layer.playing[slot] = true;
}

void HoldVoice::StartLayer(int index, float gain) {
    Layer& layer = layers_[index];
    const double now = Tervox::OutputDSPTime();
    // SetPair has just stopped the old pair, so the layer begins again on slot 0 whichever slot
    // was current before.
    layer.current = 0;
    layer.crossfade_start = now;
    if (!layer.playing[0]) {
        PlaySlot(layer, 0, gain, now);
    }
}

void HoldVoice::SetPair(float position) {
    const int n = static_cast<int>(layers_.size());
    const float span = static_cast<float>(std::max(n - 1, 0));
    const float q = span * std::clamp(position, 0.0f, 1.0f);
    // The upper limit keeps lower below the last layer. With three layers, position 1 gives q = 2,
    // cut to 1.999, so lower = 1, upper = 2 and f = 1. With the single layer built here, span and
    // q are 0, both indices are 0 and the lower weight is 1.
    const int lower = static_cast<int>(std::floor(std::clamp(q, 0.0f, std::max(span - 0.001f, 0.0f))));
    const int upper = std::min(lower + 1, n - 1);
    const float f = std::clamp(q - static_cast<float>(lower), 0.0f, 1.0f);
    // A changed pair restarts both layers, even one that belonged to the old pair as well.
    if (lower != lower_ || upper != upper_) {
        StopPair();
        lower_ = lower;
        upper_ = upper;
        StartLayer(lower, 1.0f - f);
        if (upper != lower) {
            StartLayer(upper, f);
        }
    }
    lower_weight_ = 1.0f - f;
    upper_weight_ = f;
    Maintain(lower_);
    if (upper_ != lower_) {
        Maintain(upper_);
    }
    ApplyVolumes(lower_weight_, upper_weight_);
}

void HoldVoice::Maintain(int index) {
    if (index < 0) {
        return;
    }
    Layer& layer = layers_[index];
    const double now = Tervox::OutputDSPTime();
    Refresh(layer, now);
    const int current = layer.current;
    const int other = 1 - current;
    // This also holds when Refresh has just ended the current slot, so a long frame delays the
    // relaunch but does not lose it. The new slot starts at volume 0 and is raised by the next
    // ApplyVolumes.
    if (!layer.playing[other] && now - layer.start[current] > body_seconds_ - kCrossfadeSeconds) {
        PlaySlot(layer, other, 0.0f, now);
        layer.crossfade_start = now;
    }
    if (layer.playing[other]) {
        const float k =
            static_cast<float>(std::clamp((now - layer.crossfade_start) / kCrossfadeSeconds, 0.0, 1.0));
        // The two gains add up to 1: 0.025 s into the crossfade k is 0.25, giving 0.75 to the old
        // slot and 0.25 to the new one.
        layer.gain[current] = 1.0f - k;
        layer.gain[other] = k;
        if (k >= 1.0f) {
            // The roles swap only after the old slot is silent. The next relaunch is then timed
            // from the start of the slot that has taken over.
            StopSlot(layer, current);
            layer.current = other;
        }
    } else {
        layer.gain[current] = 1.0f;
        layer.gain[other] = 0.0f;
    }
}

void HoldVoice::ApplyVolumes(float lower_weight, float upper_weight) {
    auto apply = [this](int index, float weight) {
        Layer& layer = layers_[index];
        for (int slot = 0; slot < 2; ++slot) {
            if (layer.playing[slot]) {
                Tervox::SetVolume(Mixer::Instant, layer.channel[slot], volume_ * weight * layer.gain[slot]);
            }
        }
    };
    if (lower_ >= 0) {
        apply(lower_, lower_weight);
    }
    // With one layer both indices are equal and the upper weight is 0, so a second pass would
    // silence what the first has just set.
    if (upper_ >= 0 && upper_ != lower_) {
        apply(upper_, upper_weight);
    }
}

void HoldVoice::Start(float position) {
    StopPair();
    fading_ = false;
    fade_elapsed_ = 0.0f;
    idle_ = false;
    SetPair(position);
}

void HoldVoice::Advance(float position, float delta_seconds) {
    if (!fading_) {
        SetPair(position);
        return;
    }
    // The slots are still relaunched during a fade, so a fade longer than the rest of the buffer
    // does not break off early. The position is ignored meanwhile.
    Maintain(lower_);
    if (upper_ != lower_) {
        Maintain(upper_);
    }
    fade_elapsed_ += delta_seconds;
    // FadeOut keeps the duration at 0.01 s or more, so the division is sound. At 0.2 s of a 0.5 s
    // fade k is 0.4 and the saved weights are scaled by 0.6.
    const float k = std::clamp(fade_elapsed_ / fade_duration_, 0.0f, 1.0f);
    ApplyVolumes(fade_start_lower_ * (1.0f - k), fade_start_upper_ * (1.0f - k));
    if (k >= 1.0f) {
        StopPair();
        fading_ = false;
        idle_ = true;
    }
}

void HoldVoice::FadeOut(float seconds) {
    if (idle_ || fading_) {
        return;
    }
    fading_ = true;
    fade_elapsed_ = 0.0f;
    fade_duration_ = std::max(seconds, 0.01f);
    fade_start_lower_ = lower_weight_;
    fade_start_upper_ = upper_weight_;
}

void HoldVoice::StopImmediately() {
    StopPair();
    fading_ = false;
    fade_elapsed_ = 0.0f;
    idle_ = true;
}

void HoldVoice::Release() {
    // The channels stop before the audios they play are released.
    StopPair();
    for (Layer& layer : layers_) {
        for (std::intptr_t& audio : layer.audio) {
            if (audio != 0) {
                Tervox::ReleaseAudio(audio);
                // Zeroing the handle makes a second call, such as the destructor's after an
                // explicit Release, skip it.
                audio = 0;
            }
        }
    }
}

}  // namespace Lumivane::Gameplay::HitSound

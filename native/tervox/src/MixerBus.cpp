/*
 * Mixes a table of voices into a scratch block, filters that sum and adds it to the output under
 * the mixer volume. A voice's position is not stored but worked out in each block from its
 * absolute start frame, so moving start_frame moves the playback. A null buffer marks a free slot.
 * Whichever way a voice finishes, End reports it to the sink, which is how the buffer finds its
 * way back to its owner.
 */
#include "MixerBus.h"

#include <algorithm>

namespace tervox {

void MixerBus::Configure(int index, int sample_rate) {
    index_ = index;
    // The order must match the FilterKind values, because SetFilter uses the kind as an index.
    stages_[0].Configure(FilterKind::Peaking, sample_rate);
    stages_[1].Configure(FilterKind::HighPass, sample_rate);
    stages_[2].Configure(FilterKind::LowPass, sample_rate);
}

void MixerBus::Start(int slot,
                     std::uint32_t generation,
                     const AudioBuffer* buffer,
                     std::int64_t start_frame,
                     float volume,
                     VoiceSink& sink) noexcept {
    // The old voice has to be reported before its entry is overwritten, or its buffer would never
    // be handed back.
    End(slot, sink);
    // Equal volume and target mean no opening ramp, and the omitted loop flag starts out false.
    // Render does plain arithmetic on start_frame, so it must be a real output frame, not
    // kStartNow.
    voices_[slot] = Voice{buffer, start_frame, generation, volume, volume};
}

void MixerBus::Stop(int slot, VoiceSink& sink) noexcept {
    End(slot, sink);
}

void MixerBus::SetVoiceVolume(int slot, float volume) noexcept {
    voices_[slot].volume_target = volume;
}

void MixerBus::SetLooping(int slot, std::uint32_t generation, bool loop, std::int64_t now_frame) noexcept {
    Voice& voice = voices_[slot];
    // Refusing empty buffers also keeps the modulo in Render from dividing by zero.
    if (voice.buffer == nullptr || voice.generation != generation || voice.buffer->frames == 0) {
        return;
    }
    if (voice.loop && !loop && now_frame > voice.start_frame) {
        const std::int64_t length = voice.buffer->frames;
        // Skips the whole repetitions already played. With length 100, start 0 and now 250, the
        // start becomes 200: the position stays 50 and the voice ends at frame 300. Without this
        // the position would be 250, past the end, and the voice would stop at once.
        voice.start_frame += (now_frame - voice.start_frame) / length * length;
    }
    voice.loop = loop;
}

void MixerBus::SetFilter(FilterKind kind, const FilterSettings& settings) noexcept {
    stages_[static_cast<int>(kind)].SetTarget(settings);
}

void MixerBus::ResetFilters() noexcept {
    for (FilterStage& stage : stages_) {
        // Default settings have mix 0, so an audible stage glides out to its bypass instead of
        // cutting off.
        stage.SetTarget(FilterSettings{});
    }
}

void MixerBus::StopAll(VoiceSink& sink) noexcept {
    for (int slot = 0; slot < kVoices; ++slot) {
        End(slot, sink);
    }
}

void MixerBus::End(int slot, VoiceSink& sink) noexcept {
    Voice& voice = voices_[slot];
    if (voice.buffer != nullptr) {
        sink.VoiceEnded(index_, slot, voice.generation, voice.buffer);
        voice.buffer = nullptr;
    }
}

void MixerBus::Render(std::int64_t first_frame,
                      int frames,
                      float* out,
                      float* scratch,
                      float master_volume,
                      VoiceSink& sink) noexcept {
    std::fill(scratch, scratch + frames * 2, 0.0f);
    for (int slot = 0; slot < kVoices; ++slot) {
        Voice& voice = voices_[slot];
        if (voice.buffer == nullptr) {
            continue;
        }
        if (voice.start_frame >= first_frame) {
            // Nothing of the voice has been heard yet, so a new volume needs no ramp.
            voice.volume = voice.volume_target;
        }
        const std::int64_t begin = std::max<std::int64_t>(voice.start_frame - first_frame, 0);
        if (begin >= frames) {
            continue;  // Pending: starts in a later block.
        }
        const std::int64_t length = voice.buffer->frames;
        // With a block starting at frame 1000, a voice due at 1100 has begin 100 and position 0,
        // while one due at 900 has begin 0 and position 100.
        std::int64_t position = first_frame + begin - voice.start_frame;
        if (voice.loop) {
            position %= length;
        }
        // A looping voice fills the rest of the block, wrapping to the buffer's start as often as
        // needed; any other voice stops at the buffer's end.
        const std::int64_t count =
            voice.loop ? frames - begin : std::min<std::int64_t>(frames - begin, length - position);
        const float step =
            count > 0 ? (voice.volume_target - voice.volume) / static_cast<float>(count) : 0.0f;
        float volume = voice.volume;
        for (std::int64_t written = 0; written < count;) {
            // Each run stops at the buffer's end. Looping 100 frames from position 90 through a
            // 256-frame block gives runs of 10, 100, 100 and 46.
            const std::int64_t run = std::min(count - written, length - position);
            const float* source = voice.buffer->samples.data() + position * 2;
            float* target = scratch + (begin + written) * 2;
            for (std::int64_t i = 0; i < run; ++i) {
                volume += step;
                target[i * 2] += source[i * 2] * volume;
                target[i * 2 + 1] += source[i * 2 + 1] * volume;
            }
            written += run;
            position += run;
            if (voice.loop && position == length) {
                position = 0;
            }
        }
        // Setting the target exactly drops the rounding error that the ramp's additions build up.
        voice.volume = voice.volume_target;
        if (!voice.loop && position >= length) {
            End(slot, sink);
        }
    }
    // Filters run even on silence, so their tails and glides go on after the last voice.
    for (FilterStage& stage : stages_) {
        stage.Process(scratch, frames);
    }
    // The mixer volume ramps across the whole block and is applied after the filters, so their
    // tails follow it too.
    const float step = (volume_target_ - volume_) / static_cast<float>(frames);
    float volume = volume_;
    for (int i = 0; i < frames; ++i) {
        volume += step;
        const float gain = volume * master_volume;
        out[i * 2] += scratch[i * 2] * gain;
        out[i * 2 + 1] += scratch[i * 2 + 1] * gain;
    }
    volume_ = volume_target_;
}

}  // namespace tervox

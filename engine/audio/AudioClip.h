#pragma once

// A piece of sound the engine holds: sample frames of one or more channels at one frequency, either
// made from PCM in memory or decoded from a sound file (WAV, OGG/Vorbis and what else libsndfile
// reads). A file clip knows its shape as soon as it is opened and decodes its samples on
// LoadAudioData; it can unload them again. Not a player: Tervox and the engine's sources play clips.
//
// Shared ownership through std::shared_ptr; Destroy marks a clip gone for everyone who still holds
// it (its data is freed and IsDestroyed turns true), as destroying an engine object does. The
// engine's sources play the clip's copy in the native mixer, which the clip owns.
// Threads: main thread, except the reads (shape, GetData), which any thread may make while nothing
// loads, unloads or destroys the clip.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipLoadState.h"
#include "engine/audio/AudioType.h"

namespace Engine {

class AudioClip {
  public:
    // A clip of `frames` frames made from interleaved samples (channels x frames of them). Null when
    // the shape is bad or the data is short.
    static std::shared_ptr<AudioClip> Create(std::string name,
                                             std::span<const float> samples,
                                             int channels,
                                             int frequency);
    // A clip of `frames` frames of silence that stores none of them, so its length costs no memory.
    // Null when the shape is bad.
    static std::shared_ptr<AudioClip> CreateSilent(std::string name,
                                                   std::int64_t frames,
                                                   int channels,
                                                   int frequency);
    // Opens a sound file and reads its shape; the samples are decoded on LoadAudioData, or at once
    // when `preload`. Null when the file cannot be opened as sound.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, bool preload = true);
    // A clip of a sound file that is opened only on LoadAudioData, as a package's clip is: its shape
    // reads as empty until then, and a file that cannot be opened or decoded leaves the load state
    // Failed, with nothing logged, so the caller says what it could not use.
    static std::shared_ptr<AudioClip> FromFileOnDemand(const std::string& path);
    // Decodes a whole sound file held in memory (a download). Null when the bytes are not sound, or
    // not of the type asked for (Unknown takes any). Its data cannot be unloaded, as for PCM clips.
    static std::shared_ptr<AudioClip> FromMemory(std::string name, std::string_view bytes, AudioType type);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // Frames, that is samples per channel.
    std::int64_t Samples() const { return frames_; }
    // Seconds.
    double Length() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }

    // Made by CreateSilent: every sample is 0.
    bool IsSilent() const { return silent_; }

    AudioClipLoadState LoadState() const { return load_state_; }
    // Decodes the samples of a file clip; true when they are loaded afterwards.
    bool LoadAudioData();
    // Frees the decoded samples of a file clip; false for a clip made from PCM or memory, whose data
    // cannot be read again.
    bool UnloadAudioData();

    // Copies interleaved samples starting at frame `offset_frames` into `data`, as many frames as fit
    // and remain. False when the data is not loaded, the clip is destroyed or the offset is out of range.
    bool GetData(std::span<float> data, std::int64_t offset_frames) const;

    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    // The clip's stereo copy in the native mixer, made from the loaded data on first use and made
    // again for a native engine created since; 0 without loaded data or without a native engine.
    // Released with the clip, with its data and by Destroy. Main thread.
    std::intptr_t MixerBuffer();

    // Only the factories above make clips.
    struct PrivateKey {
        explicit PrivateKey() = default;
    };
    explicit AudioClip(PrivateKey) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

  private:
    void ReleaseMixerBuffer();

    std::string name_;
    std::string path_;  // Empty for clips made from PCM.
    int channels_ = 0;
    int frequency_ = 0;
    std::int64_t frames_ = 0;
    std::vector<float> samples_;  // Empty for a silent clip.
    bool silent_ = false;
    AudioClipLoadState load_state_ = AudioClipLoadState::Unloaded;
    bool destroyed_ = false;
    std::intptr_t mixer_buffer_ = 0;
};

}  // namespace Engine

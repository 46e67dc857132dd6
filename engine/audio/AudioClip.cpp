#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"

namespace Engine {
namespace {

// Owns an open sound file.
struct SoundFile {
    SNDFILE* file = nullptr;
    SF_INFO info{};

    explicit SoundFile(const std::string& path) { file = sf_open(path.c_str(), SFM_READ, &info); }
    ~SoundFile() {
        if (file != nullptr) {
            sf_close(file);
        }
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name,
                                             std::span<const float> samples,
                                             int channels,
                                             int frequency) {
    if (channels <= 0 || frequency <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(PrivateKey{});
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = static_cast<std::int64_t>(samples.size()) / channels;
    clip->samples_.assign(samples.begin(), samples.end());
    clip->load_state_ = AudioClipLoadState::Loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name,
                                                   std::int64_t frames,
                                                   int channels,
                                                   int frequency) {
    if (channels <= 0 || frequency <= 0 || frames < 0) {
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(PrivateKey{});
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = frames;
    clip->silent_ = true;
    clip->load_state_ = AudioClipLoadState::Loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, bool preload) {
    SoundFile sound(path);
    if (sound.file == nullptr) {
        Log::Warning("The sound file '" + path + "' cannot be read: " + sf_strerror(nullptr));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(PrivateKey{});
    clip->name_ = std::filesystem::path(path).stem().string();
    clip->path_ = path;
    clip->channels_ = sound.info.channels;
    clip->frequency_ = sound.info.samplerate;
    clip->frames_ = sound.info.frames;
    if (preload) {
        clip->LoadAudioData();
    }
    return clip;
}

bool AudioClip::LoadAudioData() {
    if (destroyed_) {
        return false;
    }
    if (load_state_ == AudioClipLoadState::Loaded) {
        return true;
    }
    load_state_ = AudioClipLoadState::Loading;
    SoundFile sound(path_);
    if (sound.file == nullptr || sound.info.channels != channels_) {
        load_state_ = AudioClipLoadState::Failed;
        return false;
    }
    std::vector<float> samples(static_cast<std::size_t>(sound.info.frames * sound.info.channels));
    const sf_count_t read = sf_readf_float(sound.file, samples.data(), sound.info.frames);
    if (read <= 0 && sound.info.frames > 0) {
        load_state_ = AudioClipLoadState::Failed;
        return false;
    }
    // Some compressed streams report more frames than they hold.
    samples.resize(static_cast<std::size_t>(read * sound.info.channels));
    frames_ = read;
    samples_ = std::move(samples);
    load_state_ = AudioClipLoadState::Loaded;
    return true;
}

bool AudioClip::UnloadAudioData() {
    if (path_.empty() || destroyed_) {
        return false;
    }
    samples_ = {};
    load_state_ = AudioClipLoadState::Unloaded;
    return true;
}

bool AudioClip::GetData(std::span<float> data, std::int64_t offset_frames) const {
    if (destroyed_ || load_state_ != AudioClipLoadState::Loaded || offset_frames < 0 ||
        offset_frames > frames_) {
        return false;
    }
    const auto count = std::min<std::size_t>(
        data.size() / static_cast<std::size_t>(channels_) * static_cast<std::size_t>(channels_),
        static_cast<std::size_t>((frames_ - offset_frames) * channels_));
    if (silent_) {
        std::fill_n(data.begin(), count, 0.0f);
    } else {
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(offset_frames * channels_), count,
                    data.begin());
    }
    return true;
}

void AudioClip::Destroy() {
    destroyed_ = true;
    samples_ = {};
    load_state_ = AudioClipLoadState::Unloaded;
}

}  // namespace Engine

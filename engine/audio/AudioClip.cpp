/*
 * Turns PCM, sound files and in-memory bytes into clips of interleaved float samples, and makes
 * the native mixer's stereo copy on request. The factories fill in name and shape; decoding goes
 * through SoundFile and ReadAll, with MemoryStream in between when the bytes are already in
 * memory. Load state, samples and mixer handle change together: a new copy is built only from a
 * Loaded clip, and unloading or destroying releases it before the samples are emptied. A non-empty
 * path_ is what lets a clip be unloaded and decoded again.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "tervox/TervoxCore.h"

namespace Engine {
namespace {

// Bytes in memory read as a file by libsndfile's virtual I/O.
struct MemoryStream {
    // A view, not a copy: the bytes must outlive every read through the stream.
    std::string_view bytes;
    sf_count_t at = 0;

    static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Of(self).bytes.size()); }
    // The target is clamped to the stream: in 100 bytes, SEEK_END with -10 lands on 90 and
    // SEEK_SET with 150 on 100. Read relies on this to keep its count from going negative.
    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        MemoryStream& stream = Of(self);
        const sf_count_t base = whence == SEEK_CUR ? stream.at : whence == SEEK_END ? Length(self) : 0;
        stream.at = std::clamp<sf_count_t>(base + offset, 0, Length(self));
        return stream.at;
    }
    // Gives what is left when less than `count` remains: at 96 of 100 bytes a request for 16
    // returns 4, and the next returns 0, the end of the file.
    static sf_count_t Read(void* data, sf_count_t count, void* self) {
        MemoryStream& stream = Of(self);
        const sf_count_t n = std::clamp<sf_count_t>(Length(self) - stream.at, 0, count);
        std::memcpy(data, stream.bytes.data() + stream.at, static_cast<std::size_t>(n));
        stream.at += n;
        return n;
    }
    // The table needs a write callback, but streams are opened with SFM_READ, so there is nothing
    // to store.
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* self) { return Of(self).at; }
    static MemoryStream& Of(void* self) { return *static_cast<MemoryStream*>(self); }
};

// Owns an open sound file.
struct SoundFile {
    SNDFILE* file = nullptr;
    // Zeroed because libsndfile reads the format field on entry, and it must be 0 when opening for
    // reading.
    SF_INFO info{};

    explicit SoundFile(const std::string& path) { file = sf_open(path.c_str(), SFM_READ, &info); }
    // The callbacks get the stream's address, so the stream has to outlive this object.
    explicit SoundFile(MemoryStream& stream) {
        static SF_VIRTUAL_IO io{&MemoryStream::Length, &MemoryStream::Seek, &MemoryStream::Read,
                                &MemoryStream::Write, &MemoryStream::Tell};
        file = sf_open_virtual(&io, SFM_READ, &info, &stream);
    }
    ~SoundFile() {
        // Null after a failed open, when there is nothing to close.
        if (file != nullptr) {
            sf_close(file);
        }
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
};

// Decodes every frame; false when nothing could be read from a stream that reports frames.
bool ReadAll(SoundFile& sound, std::vector<float>& samples, std::int64_t& frames) {
    std::vector<float> read_samples(static_cast<std::size_t>(sound.info.frames * sound.info.channels));
    // Counts in frames, not floats: if a stereo stream reports 1000 frames and gives 990, 1980
    // floats are kept and `frames` becomes 990.
    const sf_count_t read = sf_readf_float(sound.file, read_samples.data(), sound.info.frames);
    if (read <= 0 && sound.info.frames > 0)
        return false;
    // Some compressed streams report more frames than they hold.
    read_samples.resize(static_cast<std::size_t>(read * sound.info.channels));
    // The outputs are written only after a successful read, so a failure leaves the caller's
    // samples and frame count as they were.
    samples = std::move(read_samples);
    frames = read;
    return true;
}

// Compares the container alone; the mask drops the encoding and endianness bits. Wav covers three
// major formats, since extended and 64-bit WAV files report their own.
bool IsOfType(int format, AudioType type) {
    const int major = format & SF_FORMAT_TYPEMASK;
    switch (type) {
        case AudioType::Unknown:
            return true;
        case AudioType::Wav:
            return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
        case AudioType::OggVorbis:
            return major == SF_FORMAT_OGG;
        case AudioType::Mpeg:
            return major == SF_FORMAT_MPEG;
    }
    return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name,
                                             std::span<const float> samples,
                                             int channels,
                                             int frequency) {
    // Channels are checked first, so the remainder never divides by zero. Five samples in two
    // channels are refused; no samples at all make a clip of zero frames.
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
    // Stands in for the sample data: samples_ stays empty and GetData writes zeros instead of
    // copying.
    clip->silent_ = true;
    clip->load_state_ = AudioClipLoadState::Loaded;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, bool preload) {
    SoundFile sound(path);
    if (sound.file == nullptr) {
        // With no handle to ask, sf_strerror(nullptr) describes the last failed open.
        Log::Warning("The sound file '" + path + "' cannot be read: " + sf_strerror(nullptr));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(PrivateKey{});
    clip->name_ = std::filesystem::path(path).stem().string();
    clip->path_ = path;
    clip->channels_ = sound.info.channels;
    clip->frequency_ = sound.info.samplerate;
    clip->frames_ = sound.info.frames;
    // The result is not checked: a file that opens but fails to decode still gives a clip, in the
    // Failed state.
    if (preload) {
        clip->LoadAudioData();
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFileOnDemand(const std::string& path) {
    auto clip = std::make_shared<AudioClip>(PrivateKey{});
    clip->name_ = std::filesystem::path(path).stem().string();
    // Channels stay 0, which LoadAudioData takes to mean that the shape is not known yet.
    clip->path_ = path;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::string_view bytes, AudioType type) {
    // Declared before `sound` so that it is destroyed after it. Everything is decoded before
    // returning, so the caller's bytes are needed only during the call.
    MemoryStream stream{bytes};
    SoundFile sound(stream);
    if (sound.file == nullptr || sound.info.channels <= 0 || sound.info.samplerate <= 0 ||
        !IsOfType(sound.info.format, type))
        return nullptr;
    auto clip = std::make_shared<AudioClip>(PrivateKey{});
    clip->name_ = std::move(name);
    clip->channels_ = sound.info.channels;
    clip->frequency_ = sound.info.samplerate;
    if (!ReadAll(sound, clip->samples_, clip->frames_))
        return nullptr;
    clip->load_state_ = AudioClipLoadState::Loaded;
    return clip;
}

bool AudioClip::LoadAudioData() {
    if (destroyed_) {
        return false;
    }
    // PCM and in-memory clips are Loaded from the start and stop here, never reaching the open
    // with their empty path. Failed does not stop here, so another call tries the file again.
    if (load_state_ == AudioClipLoadState::Loaded) {
        return true;
    }
    load_state_ = AudioClipLoadState::Loading;
    SoundFile sound(path_);
    // A clip opened on demand learns its shape here; any other must keep the one it was opened with.
    const bool shape_known = channels_ > 0;
    if (sound.file == nullptr || sound.info.channels <= 0 || sound.info.samplerate <= 0 ||
        (shape_known && sound.info.channels != channels_)) {
        load_state_ = AudioClipLoadState::Failed;
        return false;
    }
    channels_ = sound.info.channels;
    frequency_ = sound.info.samplerate;
    if (!ReadAll(sound, samples_, frames_)) {
        load_state_ = AudioClipLoadState::Failed;
        return false;
    }
    load_state_ = AudioClipLoadState::Loaded;
    return true;
}

bool AudioClip::UnloadAudioData() {
    // An empty path means there is no file to decode the samples from again.
    if (path_.empty() || destroyed_) {
        return false;
    }
    // MixerBuffer returns a live handle before it looks at the load state, so the copy has to go
    // along with the samples.
    ReleaseMixerBuffer();
    samples_ = {};
    load_state_ = AudioClipLoadState::Unloaded;
    return true;
}

bool AudioClip::GetData(std::span<float> data, std::int64_t offset_frames) const {
    // An offset equal to the frame count is accepted and copies nothing.
    if (destroyed_ || load_state_ != AudioClipLoadState::Loaded || offset_frames < 0 ||
        offset_frames > frames_) {
        return false;
    }
    // Rounded down to whole frames: room for 7 floats in stereo takes 6, and with 2 frames
    // remaining only 4 are written. The rest of `data` is left untouched.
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

AudioClip::~AudioClip() {
    ReleaseMixerBuffer();
}

std::intptr_t AudioClip::MixerBuffer() {
    // Handles are never reused, so one from an engine destroyed since answers -1 here.
    if (mixer_buffer_ != 0 && Tervox_TestAudio(mixer_buffer_) >= 0) {
        return mixer_buffer_;
    }
    mixer_buffer_ = 0;
    // The mixer takes its frame count as 32 bits, so a longer clip gets no buffer rather than a
    // truncated length.
    if (destroyed_ || load_state_ != AudioClipLoadState::Loaded || frames_ <= 0 || !Tervox_IsValid() ||
        frames_ > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    // The mixer takes stereo: mono is heard on both sides, channels past the second are dropped.
    std::vector<float> stereo(static_cast<std::size_t>(frames_) * 2);
    for (std::int64_t frame = 0; frame < frames_; ++frame) {
        const float* in = samples_.data() + frame * channels_;
        stereo[frame * 2] = in[0];
        stereo[frame * 2 + 1] = channels_ > 1 ? in[1] : in[0];
    }
    mixer_buffer_ = Tervox_CreateAudioWithData(stereo.data(), static_cast<std::int32_t>(frames_), frequency_);
    return mixer_buffer_;
}

void AudioClip::ReleaseMixerBuffer() {
    if (mixer_buffer_ != 0) {
        Tervox_ReleaseAudio(mixer_buffer_);
        // Cleared so that a second release, such as Destroy followed by the destructor, does
        // nothing.
        mixer_buffer_ = 0;
    }
}

void AudioClip::Destroy() {
    ReleaseMixerBuffer();
    // Permanent: from here on loading, unloading and GetData return false, while name and shape
    // can still be read.
    destroyed_ = true;
    samples_ = {};
    load_state_ = AudioClipLoadState::Unloaded;
}

}  // namespace Engine

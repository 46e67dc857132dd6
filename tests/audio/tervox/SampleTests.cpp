#include <cmath>
#include <filesystem>
#include <vector>

#include <sndfile.h>

#include "TervoxTestEngine.h"
#include "audio/tervox/Sample.h"
#include "engine/base/Log.h"

namespace Plugins::Tervox::Audio::Tests {
namespace {

using Engine::LogLevel;

// 30 s of stereo frames whose left side counts the frame (frame i is i / 2^21), so a mixed frame tells
// exactly which frame of the sample was heard.
std::vector<float> CountingFrames(int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        samples[i * 2] = static_cast<float>(i) / 2097152.0f;
        samples[i * 2 + 1] = 0.0f;
    }
    return samples;
}

class SampleTest : public TervoxTestEngine {
  protected:
    static constexpr int kFrames = 30 * kRate;

    void SetUp() override {
        TervoxTestEngine::SetUp();
        ASSERT_TRUE(Tervox::Create(kRate));
        clip_ = Engine::AudioClip::Create("counting", CountingFrames(kFrames), 2, kRate);
    }

    // A sample on the buffered mixer, loaded from the counting clip.
    std::unique_ptr<Sample> Loaded() {
        auto sample = std::make_unique<Sample>();
        sample->SetPlaybackMixer(Mixer::Buffered);
        EXPECT_TRUE(Complete(sample->Load(clip_)));
        return sample;
    }

    // The frame of the sample heard first in the mix, from its left side.
    static double HeardFrame(const std::vector<float>& out) { return std::nearbyint(out[0] * 2097152.0f); }

    std::shared_ptr<Engine::AudioClip> clip_;
};

// A new sample holds no audio, has no position and, with its length unknown, never reports an end.
TEST_F(SampleTest, FreshSample) {
    Sample sample;
    EXPECT_EQ(sample.PlayTime(), 0.0);
    EXPECT_FALSE(sample.IsFinished());
    EXPECT_FALSE(sample.IsLoaded());
    EXPECT_FALSE(sample.IsValid());
    EXPECT_TRUE(std::isnan(sample.Length()));
    EXPECT_EQ(sample.OffsetEnd(), 0.0);
    EXPECT_EQ(sample.GetChannel(), 0xFFFF);
    EXPECT_EQ(sample.PlaybackMixer(), Mixer::Instant);
}

// Paused at 10.0 after starting at 7.5, the sample keeps 2.5; resumed at 20.0 it starts at 17.5 and
// the mix goes on with the frame at 2.5 s.
TEST_F(SampleTest, PauseAndResumeKeepThePosition) {
    auto sample = Loaded();
    EXPECT_DOUBLE_EQ(sample->Length(), 30.0);
    PumpTo(7.5);
    sample->PlayImmediate();
    EXPECT_TRUE(sample->IsPlaying());
    EXPECT_DOUBLE_EQ(sample->StartDspTime(), 7.5);
    EXPECT_EQ(HeardFrame(PumpTo(10.0)), 0);
    sample->Pause();
    EXPECT_FALSE(sample->IsPlaying());
    EXPECT_EQ(sample->GetChannel(), 0xFFFF);
    EXPECT_DOUBLE_EQ(sample->PlayTime(), 2.5);
    EXPECT_EQ(PumpTo(20.0), std::vector<float>(10 * kRate * 2, 0.0f));
    sample->Resume();
    EXPECT_DOUBLE_EQ(sample->StartDspTime(), 17.5);
    EXPECT_DOUBLE_EQ(sample->PlayTime(), 2.5);
    EXPECT_EQ(HeardFrame(PumpTo(20.5)), 2.5 * kRate);
    EXPECT_DOUBLE_EQ(sample->PlayTime(), 3.0);
}

// Resuming a playing sample changes nothing: one voice, one channel, the same start.
TEST_F(SampleTest, ResumeWhilePlayingDoesNothing) {
    auto sample = Loaded();
    sample->PlayImmediate();
    const std::uint16_t channel = sample->GetChannel();
    PumpTo(1.0);
    sample->Resume();
    EXPECT_EQ(sample->GetChannel(), channel);
    EXPECT_DOUBLE_EQ(sample->StartDspTime(), 0.0);
    EXPECT_EQ(HeardFrame(PumpTo(1.5)), 1.0 * kRate);
    sample->Pause();
    EXPECT_EQ(PumpTo(2.0), std::vector<float>(kRate, 0.0f));
}

// Seek while paused only moves the position; while playing it stops the voice and schedules a start
// that far in the past.
TEST_F(SampleTest, SeekPausedAndPlaying) {
    auto sample = Loaded();
    PumpTo(1.0);
    sample->Seek(3.0);
    EXPECT_FALSE(sample->IsPlaying());
    EXPECT_DOUBLE_EQ(sample->PlayTime(), 3.0);
    EXPECT_EQ(PumpTo(2.0), std::vector<float>(kRate * 2, 0.0f));

    sample->PlayImmediate();
    PumpTo(4.0);
    sample->Seek(3.0);
    EXPECT_TRUE(sample->IsPlaying());
    EXPECT_DOUBLE_EQ(sample->StartDspTime(), 1.0);
    EXPECT_EQ(HeardFrame(PumpTo(4.5)), 3.0 * kRate);
}

// Stop forgets the position, so Resume starts from the beginning; the offset shifts scheduled starts.
TEST_F(SampleTest, StopResetsThePositionAndOffsetShiftsStarts) {
    auto sample = Loaded();
    sample->PlayImmediate();
    PumpTo(2.0);
    sample->Stop();
    EXPECT_EQ(sample->PlayTime(), 0.0);
    sample->Resume();
    EXPECT_DOUBLE_EQ(sample->StartDspTime(), 2.0);
    EXPECT_EQ(HeardFrame(PumpTo(2.5)), 0);

    sample->Stop();
    sample->SetOffset(0.25);
    EXPECT_DOUBLE_EQ(sample->OffsetEnd(), 30.25);
    sample->PlayScheduled(3.0, true);
    EXPECT_DOUBLE_EQ(sample->StartDspTime(), 3.25);
    const auto out = PumpTo(3.5);
    EXPECT_EQ(out[(static_cast<std::size_t>(0.75 * kRate) - 1) * 2], 0.0f);
    EXPECT_EQ(HeardFrame({out.begin() + static_cast<std::ptrdiff_t>(0.75 * kRate) * 2 + 2, out.end()}), 1);

    sample->Stop();
    sample->PlayDelayed(0.5, true);
    EXPECT_DOUBLE_EQ(sample->StartDspTime(), 4.0);
    EXPECT_DOUBLE_EQ(sample->PlayTime(), -0.5);
}

// The volume goes with every play and reaches a playing voice at once.
TEST_F(SampleTest, VolumeReachesThePlayingVoice) {
    auto sample = Loaded();
    sample->SetVolume(0.5f);
    sample->PlayImmediate();
    EXPECT_EQ(Tervox::GetVolume(Mixer::Buffered, sample->GetChannel()), 0.5f);
    sample->SetVolume(0.25f);
    EXPECT_EQ(Tervox::GetVolume(Mixer::Buffered, sample->GetChannel()), 0.25f);
}

// The sample finishes when its position reaches its length.
TEST_F(SampleTest, FinishesAtItsLength) {
    auto sample = std::make_unique<Sample>();
    ASSERT_TRUE(
        Complete(sample->Load(Engine::AudioClip::Create("short", std::vector<float>(960, 0.1f), 2, kRate))));
    EXPECT_DOUBLE_EQ(sample->Length(), 0.01);
    sample->PlayImmediate();
    PumpTo(0.009);
    EXPECT_FALSE(sample->IsFinished());
    PumpTo(0.01);
    EXPECT_TRUE(sample->IsFinished());
}

// A silent song of four hours uploads one second of silence; its time follows the DSP clock past
// that second, up to the clip's length.
TEST_F(SampleTest, SilentSongOfHoursUploadsASecond) {
    const auto clip = Engine::AudioClip::CreateSilent("silence", std::int64_t{4} * 3600 * kRate, 1, kRate);
    const std::intptr_t audio = Complete(Tervox::CreateAudioFromClipAsync(clip, {}));
    EXPECT_EQ(Tervox::TestAudio(audio), kRate);
    Tervox::ReleaseAudio(audio);

    auto sample = std::make_unique<Sample>();
    sample->SetPlaybackMixer(Mixer::Buffered);
    ASSERT_TRUE(Complete(sample->Load(clip)));
    EXPECT_DOUBLE_EQ(sample->Length(), 14400.0);
    sample->PlayImmediate();
    EXPECT_EQ(PumpTo(3.0), std::vector<float>(3 * kRate * 2, 0.0f));
    EXPECT_TRUE(sample->IsPlaying());
    EXPECT_DOUBLE_EQ(sample->PlayTime(), 3.0);
    EXPECT_FALSE(sample->IsFinished());
}

// A loaded sample is not loaded again, whatever the clip, and the library is not asked.
TEST_F(SampleTest, LoadingALoadedSampleAsksNothing) {
    auto sample = Loaded();
    NativeLibrary::SetNameForTesting("Tervox_Core_Absent");
    EXPECT_TRUE(Complete(sample->Load(nullptr)));
    EXPECT_TRUE(sample->IsLoaded());
    EXPECT_EQ(sample->Clip(), clip_);
    NativeLibrary::SetNameForTesting(Tervox::LibraryName);
}

// Each failed load logs its message and completes with false; a way the sample cannot serve fails
// the task.
TEST_F(SampleTest, LoadFailures) {
    {
        Engine::Log::ScopedCapture log;
        Sample sample;
        auto destroyed = Engine::AudioClip::Create("gone", std::vector<float>(20, 0.5f), 2, kRate);
        destroyed->Destroy();
        EXPECT_FALSE(Complete(sample.Load(destroyed)));
        EXPECT_FALSE(Complete(sample.Load(nullptr)));
        EXPECT_EQ(log.Entries().size(), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[Sample] AudioClip load failed."));
        EXPECT_TRUE(std::isnan(sample.Length()));
    }
    {
        Engine::Log::ScopedCapture log;
        Sample sample;
        sample.SetSampleLoadWay(SampleLoadWay::LoadFromResources);
        EXPECT_FALSE(Complete(sample.Load(clip_)));
        EXPECT_TRUE(log.Contains(
            LogLevel::Error, "[Sample] SampleLoadMethod cannot be null when load in except external way."));
    }
    {
        Engine::Log::ScopedCapture log;
        Sample sample;
        Tervox::Destroy();
        EXPECT_FALSE(Complete(sample.Load(clip_)));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[Sample] Audio Sample cannot be loaded."));
        EXPECT_DOUBLE_EQ(sample.Length(), 30.0);
        EXPECT_FALSE(sample.IsLoaded());
    }
}

// A loader by location, counting what it was asked.
class FakeLoadMethod final : public ISampleLoadMethod {
  public:
    explicit FakeLoadMethod(std::shared_ptr<Engine::AudioClip> clip) : clip_(std::move(clip)) {}

    std::shared_ptr<Engine::AudioClip> LoadFromAddressable(const std::string& location) override {
        asked.push_back("addressable " + location);
        return clip_;
    }
    std::shared_ptr<Engine::AudioClip> LoadFromResources(const std::string& location) override {
        asked.push_back("resources " + location);
        return clip_;
    }
    Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadFromAddressableAsync(
        const std::string& location) override {
        asked.push_back("addressable async " + location);
        co_return clip_;
    }
    Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadFromResourcesAsync(
        const std::string& location) override {
        asked.push_back("resources async " + location);
        co_return clip_;
    }
    std::unique_ptr<std::istream> LoadFromStream(const std::string&) override { return nullptr; }

    std::vector<std::string> asked;

  private:
    std::shared_ptr<Engine::AudioClip> clip_;
};

// The location-based ways ask the loader; the stream way and unknown ways fail the task; Reload
// releases the audio and loads again by location.
TEST_F(SampleTest, LoadWays) {
    auto method = std::make_shared<FakeLoadMethod>(clip_);
    struct Case {
        SampleLoadWay way;
        const char* asked;
    };
    for (const Case c : {Case{SampleLoadWay::LoadFromAddressable, "addressable song"},
                         Case{SampleLoadWay::LoadFromResources, "resources song"},
                         Case{SampleLoadWay::LoadFromAddressableAsync, "addressable async song"},
                         Case{SampleLoadWay::LoadFromResourcesAsync, "resources async song"}}) {
        method->asked.clear();
        Sample sample;
        sample.SetSampleLoadWay(c.way);
        sample.SetSampleLoadMethod(method);
        sample.SetLocation("song");
        EXPECT_TRUE(Complete(sample.Load(nullptr)));
        EXPECT_EQ(method->asked, std::vector<std::string>{c.asked});
        const std::intptr_t first = sample.IsLoaded() ? 1 : 0;
        EXPECT_EQ(first, 1);
        Complete(sample.Reload(nullptr));
        EXPECT_TRUE(sample.IsLoaded());
        EXPECT_EQ(method->asked.size(), 2u);
    }
    Sample stream;
    stream.SetSampleLoadWay(SampleLoadWay::LoadFromStream);
    stream.SetSampleLoadMethod(method);
    EXPECT_THROW(Complete(stream.Load(nullptr)), Engine::NotImplementedException);
    Sample unknown;
    unknown.SetSampleLoadWay(static_cast<SampleLoadWay>(9));
    unknown.SetSampleLoadMethod(method);
    EXPECT_THROW(Complete(unknown.Load(nullptr)), Engine::ArgumentOutOfRangeException);

    Engine::Log::ScopedCapture log;
    Sample by_clip;
    EXPECT_TRUE(Complete(by_clip.Load(clip_)));
    Complete(by_clip.Reload(clip_));
    EXPECT_FALSE(by_clip.IsLoaded());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Sample] AudioClip load failed."));
}

// With DestroyedClipWhenLoaded a file clip is forgotten and its decoded data unloaded.
TEST_F(SampleTest, DestroyedClipWhenLoadedUnloadsTheClip) {
    const auto path = std::filesystem::temp_directory_path() / "sample_test_clip.wav";
    {
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        const std::vector<float> frames(480, 0.5f);
        sf_writef_float(file, frames.data(), 480);
        sf_close(file);
    }
    auto clip = Engine::AudioClip::FromFile(path.string(), false);
    Sample sample;
    sample.SetDestroyedClipWhenLoaded(true);
    ASSERT_TRUE(Complete(sample.Load(clip)));
    EXPECT_EQ(sample.Clip(), nullptr);
    EXPECT_EQ(clip->LoadState(), Engine::AudioClipLoadState::Unloaded);
    EXPECT_DOUBLE_EQ(sample.Length(), 0.01);
    const std::vector<float> probe(2, 0.0f);
    EXPECT_EQ(Tervox::TestAudio(Tervox::CreateAudioWithData(probe, 1, kRate) - 1), 480);
    std::filesystem::remove(path);
}

// A sample destroyed while its load waits for the worker ends the load cancelled and releases what
// the load uploaded.
TEST_F(SampleTest, DestructionDuringLoadReleasesTheUpload) {
    auto sample = std::make_unique<Sample>();
    Engine::Task<bool> load = sample->Load(clip_);
    sample.reset();
    EXPECT_THROW(Complete(std::move(load)), Engine::OperationCanceledException);
    const std::vector<float> probe(2, 0.0f);
    const std::intptr_t next = Tervox::CreateAudioWithData(probe, 1, kRate);
    EXPECT_EQ(Tervox::TestAudio(next - 1), -1);
}

// Unload and Dispose release the audio once; a clone shares it without owning it, so disposing or
// destroying the clone leaves the source playable.
TEST_F(SampleTest, UnloadDisposeAndClone) {
    auto sample = Loaded();
    sample->SetVolume(0.5f);
    sample->SetOffset(2.0);
    auto clone = sample->MakeClone();
    EXPECT_TRUE(clone->IsLoaded());
    EXPECT_EQ(clone->Clip(), clip_);
    EXPECT_EQ(clone->Volume(), 0.5f);
    EXPECT_EQ(clone->PlaybackMixer(), Mixer::Buffered);
    EXPECT_EQ(clone->Offset(), 0.0);
    clone->Dispose();
    EXPECT_FALSE(clone->IsLoaded());
    sample->MakeClone().reset();
    sample->PlayImmediate();
    const std::vector<float> heard = PumpTo(Tervox::OutputDSPTime() + 0.01);
    EXPECT_GT(heard[heard.size() - 2], 0.0f);
    sample->Pause();
    clone = sample->MakeClone();
    sample->Unload();
    EXPECT_FALSE(sample->IsLoaded());
    EXPECT_TRUE(sample->IsValid());
    clone->Dispose();
    EXPECT_FALSE(clone->IsLoaded());
}

// Samples order by offset; NaN comes first; none sorts before every sample.
TEST(SampleCompareTest, OrdersByOffset) {
    struct Case {
        double a, b;
        int expected;
    };
    for (const Case c : {Case{1, 2, -1}, Case{2, 1, 1}, Case{1, 1, 0}, Case{NAN, 1, -1}, Case{1, NAN, 1},
                         Case{NAN, NAN, 0}}) {
        Sample a, b;
        a.SetOffset(c.a);
        b.SetOffset(c.b);
        EXPECT_EQ(a.CompareTo(&b), c.expected) << c.a << " vs " << c.b;
    }
    Sample a;
    EXPECT_EQ(a.CompareTo(&a), 0);
    EXPECT_EQ(a.CompareTo(nullptr), 1);
}

}  // namespace
}  // namespace Plugins::Tervox::Audio::Tests

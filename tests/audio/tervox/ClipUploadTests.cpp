#include <vector>

#include "TervoxTestEngine.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace Plugins::Tervox::Audio::Tests {
namespace {

class ClipUploadTest : public TervoxTestEngine {
  protected:
    void SetUp() override {
        TervoxTestEngine::SetUp();
        ASSERT_TRUE(Tervox::Create(kRate));
    }

    // Plays the handle at once and answers the first `frames` mixed frames.
    static std::vector<float> Hear(std::intptr_t audio, int frames) {
        Tervox::Play(audio, 1.0f, Mixer::Instant, 0);
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        TervoxOffline::Render(out, frames);
        return out;
    }
};

// A mono clip of N frames reaches the library as N stereo frames with both sides equal; a stereo clip
// keeps its sides.
TEST_F(ClipUploadTest, MonoIsDoubledAndStereoKept) {
    const std::vector<float> mono{0.1f, 0.2f, 0.3f, 0.4f};
    const std::intptr_t mono_audio =
        Complete(Tervox::CreateAudioFromClipAsync(Engine::AudioClip::Create("m", mono, 1, kRate)));
    ASSERT_NE(mono_audio, Tervox::NullAudio);
    EXPECT_EQ(Tervox::TestAudio(mono_audio), 4);
    EXPECT_EQ(Hear(mono_audio, 4), (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f}));

    const std::vector<float> stereo{0.1f, -0.1f, 0.2f, -0.2f};
    const std::intptr_t stereo_audio =
        Complete(Tervox::CreateAudioFromClipAsync(Engine::AudioClip::Create("s", stereo, 2, kRate)));
    EXPECT_EQ(Tervox::TestAudio(stereo_audio), 2);
    EXPECT_EQ(Hear(stereo_audio, 2), stereo);
}

// Clips that cannot be uploaded give the handle 0 and say nothing.
TEST_F(ClipUploadTest, UnusableClipsGiveNoHandle) {
    const std::vector<float> six(6 * 10, 0.5f);
    auto destroyed = Engine::AudioClip::Create("d", std::vector<float>(20, 0.5f), 2, kRate);
    destroyed->Destroy();
    Engine::Log::ScopedCapture log;
    EXPECT_EQ(Complete(Tervox::CreateAudioFromClipAsync(Engine::AudioClip::Create("six", six, 6, kRate))),
              Tervox::NullAudio);
    EXPECT_EQ(Complete(Tervox::CreateAudioFromClipAsync(destroyed)), Tervox::NullAudio);
    EXPECT_EQ(Complete(Tervox::CreateAudioFromClipAsync(nullptr)), Tervox::NullAudio);
    EXPECT_FALSE(Complete(Tervox::LoadAudioClip(nullptr)));
    EXPECT_TRUE(log.Entries().empty());
}

// Without an engine the native copy fails and the upload completes with 0.
TEST_F(ClipUploadTest, NoEngineGivesNoHandle) {
    Tervox::Destroy();
    const std::vector<float> pcm(20, 0.5f);
    EXPECT_EQ(Complete(Tervox::CreateAudioFromClipAsync(Engine::AudioClip::Create("c", pcm, 2, kRate))),
              Tervox::NullAudio);
}

// A missing entry point met on the worker is raised to the awaiting caller on the main thread.
TEST_F(ClipUploadTest, WorkerFailureReachesTheCaller) {
    const std::vector<float> pcm(20, 0.5f);
    auto clip = Engine::AudioClip::Create("c", pcm, 2, kRate);
    NativeLibrary::SetNameForTesting("Tervox_Core_Absent");
    EXPECT_THROW(Complete(Tervox::CreateAudioFromClipAsync(clip)), Engine::EntryPointNotFoundException);
}

}  // namespace
}  // namespace Plugins::Tervox::Audio::Tests

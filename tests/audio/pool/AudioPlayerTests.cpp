#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/pool/AudioPlayer.h"
#include "audio/support/AudioAppTest.h"
#include "engine/core/GameObject.h"

namespace Plugins::Tervox::Audio::Testing {
namespace {

class AudioPlayerTest : public AudioAppTest {
  protected:
    // A player of 0.1 s of constant sound, added to a new object; its Start runs at the next frame.
    AudioPlayer& AddPlayer(bool play_on_awake) {
        AudioPlayer& player = Engine::GameObject::Create("Player").AddComponent<AudioPlayer>();
        player.SetAudioClip(
            Engine::AudioClip::Create("tone", std::vector<float>(kRate / 10 * 2, 0.25f), 2, kRate));
        player.SetPlayOnAwake(play_on_awake);
        return player;
    }

    void FramesUntilLoaded(const AudioPlayer& player) {
        FramesUntil([&] { return player.AudioData() != Tervox::NullAudio; });
    }
};

// With PlayOnAwake the player loads its clip when its scene starts and then plays it at once.
TEST_F(AudioPlayerTest, PlaysOnAwakeOnceLoaded) {
    AudioPlayer& player = AddPlayer(true);
    FramesUntilLoaded(player);
    EXPECT_EQ(FirstSoundFrame(MixTo(Tervox::OutputDSPTime() + 0.05)), 0);
}

// Play before the load has finished plays nothing, and is not kept for later; once loaded it plays.
// (A second Play after the first frame would race the worker's upload, so the test does not make one.)
TEST_F(AudioPlayerTest, PlayWaitsForTheLoad) {
    AudioPlayer& player = AddPlayer(false);
    player.Play();
    EXPECT_EQ(FirstSoundFrame(MixTo(Tervox::OutputDSPTime() + 0.05)), -1);
    FramesUntilLoaded(player);
    EXPECT_EQ(FirstSoundFrame(MixTo(Tervox::OutputDSPTime() + 0.05)), -1);
    player.Play();
    EXPECT_EQ(FirstSoundFrame(MixTo(Tervox::OutputDSPTime() + 0.05)), 0);
}

// Destroying the player releases the native audio it uploaded, and so does loading again.
TEST_F(AudioPlayerTest, ReleasesItsAudio) {
    AudioPlayer& player = AddPlayer(false);
    FramesUntilLoaded(player);
    const std::intptr_t first = player.AudioData();
    Complete(player.LoadAudio());
    EXPECT_EQ(Tervox::TestAudio(first), -1);
    const std::intptr_t second = player.AudioData();
    ASSERT_NE(second, Tervox::NullAudio);
    EXPECT_GT(Tervox::TestAudio(second), 0);
    Engine::Object::Destroy(player.GetGameObject());
    Frame();
    EXPECT_EQ(Tervox::TestAudio(second), -1);
}

}  // namespace
}  // namespace Plugins::Tervox::Audio::Testing

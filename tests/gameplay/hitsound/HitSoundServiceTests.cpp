#include <gtest/gtest.h>

#include <vector>

#include "audio/support/AudioAppTest.h"
#include "engine/core/GameObject.h"
#include "gameplay/hitsound/HitSoundService.h"

namespace Lumivane::Gameplay::HitSound {
namespace {

using Plugins::Tervox::Audio::Tervox;

class HitSoundServiceTest : public Plugins::Tervox::Audio::Testing::AudioAppTest {
  protected:
    void SetUp() override {
        AudioAppTest::SetUp();
        service_ = &Engine::GameObject::Create("Hit sounds").AddComponent<HitSoundService>();
        service_->SetClips(Click(), Click());
        FramesUntil([&] { return service_->IsReady() && service_->VoicesReadyForTesting(); });
    }
    // 5 ms of full-scale sound.
    static std::shared_ptr<Engine::AudioClip> Click() {
        return Engine::AudioClip::Create("click", std::vector<float>(kRate / 200 * 2, 1.0f), 2, kRate);
    }
    // Whether anything sounds in the next 20 ms of the mix.
    static bool Sounds() { return FirstSoundFrame(MixTo(Tervox::OutputDSPTime() + 0.02)) >= 0; }

    HitSoundService* service_ = nullptr;
};

// A note id sounds once; once more than 100 ids have sounded, a tick forgets them and it may sound
// again. Disabled, nothing sounds.
TEST_F(HitSoundServiceTest, EachIdSoundsOnceUntilTheSetIsEmptied) {
    EXPECT_EQ(service_->HoldPcmForTesting().Layers().at(0).size(), 35280u);
    for (auto play : {&HitSoundService::PlayTap, &HitSoundService::PlayCatch}) {
        service_->Reset();
        (service_->*play)(7);
        EXPECT_TRUE(Sounds());
        (service_->*play)(7);
        EXPECT_FALSE(Sounds());
        for (int id = 100; id < 200; ++id) {
            (service_->*play)(id);
        }
        Sounds();
        service_->Tick();
        (service_->*play)(7);
        EXPECT_TRUE(Sounds());
        service_->SetEnabled(false);
        (service_->*play)(8);
        service_->PlayTapAlways(0);
        EXPECT_FALSE(Sounds());
        service_->SetEnabled(true);
    }
}

// The preload uploads the flick sound once; a flick then plays it, and a disabled service stays silent.
TEST_F(HitSoundServiceTest, PreloadMakesTheFlickSound) {
    service_->PlayFlick(0, false);
    EXPECT_FALSE(Sounds());
    Complete(service_->Preload({}));
    ASSERT_TRUE(service_->HasFlickSoundForTesting());
    Complete(service_->Preload({}));
    service_->PlayFlick(0, false);
    EXPECT_TRUE(Sounds());
    MixTo(Tervox::OutputDSPTime() + 1.0);
    service_->SetEnabled(false);
    service_->PlayFlick(0, false);
    EXPECT_FALSE(Sounds());
}

// Volumes clamp to [0, 1].
TEST_F(HitSoundServiceTest, VolumeClamps) {
    service_->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(service_->Volume(), 1.0f);
    service_->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(service_->Volume(), 0.0f);
    service_->PlayTap(1);
    EXPECT_FALSE(Sounds());
}

}  // namespace
}  // namespace Lumivane::Gameplay::HitSound

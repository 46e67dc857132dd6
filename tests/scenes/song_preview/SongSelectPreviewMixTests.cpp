// Song select's previews as the controller asks for them, heard through the offline mixer: the
// scene is built over a catalogue whose song n plays at the constant level 0.05 x n, and the mix
// of the run is written from the moment the scene has opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/OfflineAudioPlatform.h"
#include "audio/tervox/Initializer.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "scenes/SongSelectSceneTest.h"
#include "support/ArtifactPath.h"
#include "support/MixOnsets.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using GlobalManager::GlobalSettingsStore;
using Plugins::Tervox::Audio::TervoxOffline;
using Prefs = GlobalSettingsStore::SettingsPrefs;

constexpr double kStep = 1.0 / 60.0;
constexpr double kBlock = 256.0 / 48000.0;
// Far above what any test here mixes; a run that never ends stops writing at this length.
constexpr double kMixLimitSeconds = 30.0;

class SongSelectPreviewMixTest : public Testing::SongSelectSceneTest {
  protected:
    Engine::IPlatform& Platform() override {
        Engine::AudioSettings::SetOutputSampleRate(kRate);
        TervoxOffline::Use(true);
        offline_ = std::make_unique<App::OfflineAudioPlatform>(platform_);
        return *offline_;
    }
    Engine::StartupHooks Hooks() override {
        Engine::StartupHooks hooks;
        hooks.Add(Engine::StartupStage::SubsystemRegistration,
                  &Plugins::Tervox::Audio::Initializer::RuntimeInitialize);
        return hooks;
    }
    void TearDown() override {
        Engine::Application::SetFocused(true);
        SongSelectSceneTest::TearDown();
        offline_.reset();
        TervoxOffline::Use(false);
    }

    // Opens song select and starts the mix file.
    ScrollManager& OpenAndMix() {
        ScrollManager& manager = Open();
        offline_->BeginMixFile(mix_path_.string(), kMixLimitSeconds);
        mix_start_ = Engine::Time::UnscaledTime();
        return manager;
    }
    // Seconds into the mix.
    double MixTime() const { return Engine::Time::UnscaledTime() - mix_start_; }
    void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }
    // The mix so far, mono (the left channel).
    std::vector<float> EndMix() {
        offline_->EndMixFile();
        EXPECT_FALSE(offline_->MixLimitReached());
        const auto mix = Engine::AudioClip::FromFile(mix_path_.string());
        EXPECT_NE(mix, nullptr);
        if (mix == nullptr)
            return {};
        onsets_ = ::Testing::MixOnsets(*mix);
        std::vector<float> samples(static_cast<std::size_t>(mix->Samples() * mix->Channels()));
        EXPECT_TRUE(mix->GetData(samples, 0));
        std::vector<float> left(static_cast<std::size_t>(mix->Samples()));
        for (std::size_t i = 0; i < left.size(); ++i)
            left[i] = samples[i * static_cast<std::size_t>(mix->Channels())];
        return left;
    }
    static float Peak(const std::vector<float>& left, double from, double to) {
        float peak = 0.0f;
        const auto at = [](double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); };
        for (std::size_t i = at(from); i < std::min(at(to), left.size()); ++i)
            peak = std::max(peak, std::abs(left[i]));
        return peak;
    }

    std::vector<double> onsets_;

  private:
    std::unique_ptr<App::OfflineAudioPlatform> offline_;
    const std::filesystem::path mix_path_ = Lumivane::Testing::ArtifactPath(
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav");
    double mix_start_ = 0.0;
};

// The focus moves five times within 0.3 s of opening: only the last song is heard, once, 0.6 s
// after the last move (to the mix block after that frame), rising with the switch and window
// fades to its level; BGMVolume 50 then halves it.
TEST_F(SongSelectPreviewMixTest, FastFocusChangesStartOnlyTheLastSong) {
    OpenAndMix();
    double last_change = 0.0;
    for (int move = 0; move < 5; ++move) {
        last_change = MixTime();
        carousel_->SelectNext();
        RunSeconds(0.06);
    }
    ASSERT_EQ(manager_->RememberedSong(), 6);
    EXPECT_LE(last_change, 0.3);
    RunSeconds(2.5);
    EXPECT_TRUE(preview_->IsPlaying());
    const double halve = MixTime();
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(Prefs::BGMVolume, "50"));
    RunSeconds(0.5);
    const std::vector<float> left = EndMix();

    ASSERT_EQ(onsets_.size(), 1u);
    const double start = last_change + 0.6;
    EXPECT_GE(onsets_[0], start - 1.0 / kRate);
    EXPECT_LE(onsets_[0], start + kStep + kBlock);
    const float level = SongLevel(6);
    EXPECT_LT(Peak(left, start, start + 0.1), 0.02f * level);
    EXPECT_GT(Peak(left, start + 0.3, start + 0.4), 0.1f * level);
    EXPECT_LT(Peak(left, start + 0.3, start + 0.4), 0.4f * level);
    EXPECT_NEAR(Peak(left, start + 1.3, halve), level, 1e-6);
    EXPECT_NEAR(Peak(left, halve + 2 * kStep, halve + 0.5), 0.5f * level, 1e-6);
}

// A search that matches nothing empties the carousel and the playing preview fades out with the
// switch fade and stays silent; a focus loss before a start keeps that song silent.
TEST_F(SongSelectPreviewMixTest, EmptySearchAndFocusLossSilenceThePreview) {
    ScrollManager& manager = OpenAndMix();
    RunSeconds(2.0);
    ASSERT_TRUE(preview_->IsPlaying());
    const double search = MixTime();
    manager.SetSearch("no such song");
    RunSeconds(1.5);
    EXPECT_TRUE(ListedIds().empty());
    EXPECT_FALSE(preview_->IsPlaying());

    manager.SetSearch("");
    RunSeconds(0.3);
    Engine::Application::SetFocused(false);
    RunSeconds(1.5);
    EXPECT_FALSE(preview_->IsPlaying());
    const std::vector<float> left = EndMix();

    ASSERT_EQ(onsets_.size(), 1u);
    EXPECT_GT(Peak(left, search - 0.2, search), 0.5f * SongLevel(1));
    // The switch fade is 0.35 s; the rebuild's fade takes 0.1 s before the list empties.
    EXPECT_EQ(Peak(left, search + 0.6, MixTime()), 0.0f);
}

}  // namespace
}  // namespace Lumivane::Scenes::SongSelectScene

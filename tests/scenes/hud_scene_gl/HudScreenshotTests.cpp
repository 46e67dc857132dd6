#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "app/GameRegistration.h"
#include "app/OfflineAudioPlatform.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderPipeline.h"
#include "engine/resources/Resources.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/services/Services.h"
#include "global/rating/DifficultyTextEffects.h"
#include "scenes/gameplay_scene/GameplaySceneBuilder.h"
#include "support/ArtifactPath.h"
#include "support/GlPlatform.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRate = 48000;

struct Box {
    int left, top, right, bottom;  // pixels, top row 0, right and bottom excluded
};

// Pixels in the box clearly brighter than the dark play field behind the HUD.
int LitPixels(const Engine::PngImage& image, Box box) {
    int lit = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Engine::Color32 pixel =
                image.pixels[static_cast<std::size_t>((image.height - 1 - y) * image.width + x)];
            lit += pixel.r + pixel.g + pixel.b > 360 ? 1 : 0;
        }
    }
    return lit;
}

// An automatic play of a bundled chart with a long Mandarin title and a Japanese difficulty: at two
// chart times the HUD shows score, accuracy, health and combo, the difficulty and the title in the
// CJK face, the title scrolled on between the two.
TEST(HudScreenshotTest, PlayShowsTheHudAndACjkTitle) {
    std::unique_ptr<Engine::SdlPlatform> platform =
        Testing::MakeGlPlatform(kWidth, kHeight, Engine::RenderPipeline::Default());
    if (!platform)
        return;
    Engine::AudioSettings::SetOutputSampleRate(kRate);
    Plugins::Tervox::Audio::TervoxOffline::Use(true);
    Engine::Resources::SetRoot(LUMIVANE_CONTENT_ROOT);
    App::RegisterScenesAndTemplates();
    App::AddRenderFeatures(Engine::RenderPipeline::Default());
    App::OfflineAudioPlatform offline(*platform);
    {
        Engine::Application app(offline, Engine::ApplicationOptions{1.0 / 60.0});
        app.Start(GameplaySceneBuilder::kLocation, App::MakeStartupHooks());
        Gameplay::GameplayManager* manager = Gameplay::GameplayManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->SetJudgementMode(Gameplay::Judgement::JudgementInputMode::Auto);
        std::ifstream chart(Engine::Resources::PackageFile("Charts", "lumen-drift/normal", "Text"));
        const std::vector<float> silence(static_cast<std::size_t>(20 * kRate), 0.0f);
        Engine::Task<> load = manager->LoadAsync(Gameplay::Chart::ChartReader(chart).Read(),
                                                 Engine::AudioClip::Create("Silence", silence, 1, kRate), {});
        for (int i = 0; i < 2000 && !(load.IsCompleted() && manager->IsPlayable()); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            app.RunFrame();
        }
        ASSERT_TRUE(manager->IsPlayable());
        // A Mandarin title long enough to scroll and a Japanese difficulty with its glow, set as
        // the play flow sets them; the title rests for half a second before it scrolls.
        manager->SetSongInfo("星之海：在黎明到来之前，再为群星唱一次", "ヴェリタス 12");
        Gameplay::Services::Find<&Gameplay::IGameplayServices::Metadata>()->SetDifficultyEffect(
            GlobalManager::DifficultyTextEffects::ForDifficulty(
                Utilities::Json::Entity::LevelMetadata::LevelDifficulty::Veritas));
        manager->Restart();
        const std::filesystem::path early = Testing::ArtifactPath("hud_play_early.png");
        const std::filesystem::path late = Testing::ArtifactPath("hud_play_late.png");
        for (const auto& [time_ms, path] : {std::pair{-1800, early}, std::pair{6000, late}}) {
            while (manager->CurrentTime() < time_ms)
                app.RunFrame();
            platform->RequestScreenshot(Engine::Time::FrameCount() + 1, path);
            app.RunFrame();
        }
        Engine::PngImage first = Engine::PngImage::Read(early);
        Engine::PngImage second = Engine::PngImage::Read(late);
        ASSERT_EQ(second.width, kWidth);

        // In 1280 x 720 the 1920 x 1080 layout is two thirds as large.
        const Box score{800, 10, 1140, 70};
        const Box accuracy{800, 60, 1140, 90};
        const Box health{30, 28, 350, 40};
        const Box combo{520, 30, 760, 100};
        const Box difficulty{32, 629, 460, 656};
        const Box title{32, 656, 459, 693};
        for (const Box& box : {score, accuracy, health, combo, difficulty, title})
            EXPECT_GT(LitPixels(second, box), 50) << box.left << "," << box.top;
        // The title has scrolled on: its pixels moved.
        int changed = 0;
        for (int y = title.top; y < title.bottom; ++y)
            for (int x = title.left; x < title.right; ++x) {
                const std::size_t i = static_cast<std::size_t>((kHeight - 1 - y) * kWidth + x);
                changed += first.pixels[i].r != second.pixels[i].r ? 1 : 0;
            }
        EXPECT_GT(changed, 200);
    }
    Engine::RenderPipeline::Default().ClearFeatures();
}

}  // namespace
}  // namespace Lumivane::Scenes::GameplayScene

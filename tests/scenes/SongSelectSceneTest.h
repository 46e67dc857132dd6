#pragma once

// Song select as the game builds it, over a small catalogue of its own: the game's start-up over a
// content root whose songs 1 to 7 (id n, "Song n" by "Artist n", n minutes long at 100 + 10 n BPM,
// preview window 0 to 4 s) each have an Illusion chart, the odd ones a Reality chart too, audio of
// one constant level 0.05 x n and a cover, and a main package with the four difficulty labels and
// the S rank badge; then the scene built into the test's scene. The loading screen is there; the
// "Gameplay" scene it changes to for a play holds the change until the test lets it go and then
// fails its readiness, so the change rolls back into song select. Suites that mix audio offline
// give the application their platform through PackageAppTest.

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/SceneRegistry.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/initializer/GlobalInitializer.h"
#include "global/metadata/GlobalMetadata.h"
#include "global/records/GlobalSongRecords.h"
#include "global/runtime_settings/GlobalRuntimeSettings.h"
#include "global/support/GameContentTest.h"
#include "prefabs/UiSelectSound.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/song_select_scene/ScrollManager.h"
#include "scenes/song_select_scene/SongCardScroller.h"
#include "scenes/song_select_scene/SongPreviewPlayer.h"
#include "scenes/song_select_scene/SongSelectSceneBuilder.h"
#include "utilities/i18n/I18NManager.h"
#include "utilities/loading/ISceneReady.h"
#include "utilities/loading/LoadingCanvas.h"
#include "utilities/loading/LoadingCanvasTemplate.h"

namespace Lumivane::Scenes::SongSelectScene::Testing {

// The play scene's stand-in: ready never, once the test stops holding it.
class HeldGameplayReady final : public Engine::Component, public Utilities::Loading::ISceneReady {
  public:
    explicit HeldGameplayReady(const bool& held) : held_(held) {}
    Engine::Task<void> WaitUntilReady(Engine::CancellationToken cancellation) override {
        co_await Engine::WaitUntil([this] { return !held_; }, cancellation);
        throw Engine::InvalidOperationException("The test's play scene never gets ready.");
    }

  private:
    const bool& held_;
};

class SongSelectSceneTest : public GlobalManager::Testing::GameContentTest {
  protected:
    static constexpr int kSongs = 7;
    static constexpr int kRate = 48000;
    static constexpr double kSongSeconds = 5.0;
    // The one rank picture in the main package, of scores from 965000 to 979999.
    static constexpr const char* kRankBadge = "Rank S";

    static float SongLevel(int song) { return 0.05f * static_cast<float>(song); }
    static std::string SongAudio(int song) { return "song" + std::to_string(song); }

    void SetUp() override {
        // Forgets an instance that an earlier suite's application left behind.
        GlobalManager::GlobalAssetPackages::ResetInstanceForTesting();
        GameContentTest::SetUp();
        GlobalManager::GlobalInitializer::ResetForTesting();
        Utilities::Loading::LoadingCanvas::ResetForTesting();
        Utilities::I18N::I18NManager::ResetInstanceForTesting();
        Utilities::I18N::I18NManager::SetSystemLanguageForTesting("en_US.UTF-8");
        Utilities::Loading::LoadingCanvasTemplate::Register();
        Prefabs::UiSelectSound::SetForTesting([] {});
        Engine::SceneRegistry::Register("Tests/Gameplay.scene", [this](Engine::Scene) {
            Engine::GameObject::Create<Engine::RectTransform>("Gameplay Root")
                .AddComponent<HeldGameplayReady>(gameplay_held_);
        });
        levels = Levels();
        WriteContent();
        std::vector<Lumivane::Testing::PackageEntry> audios{{"song", "AudioClip", "song.wav"}};
        std::vector<Lumivane::Testing::PackageEntry> covers{{"song", "Sprite", "song.png"}};
        for (int song = 1; song <= kSongs; ++song) {
            WriteLevel(folder_.Folder("Audios") / (SongAudio(song) + ".wav"), SongLevel(song));
            audios.push_back({SongAudio(song), "AudioClip", SongAudio(song) + ".wav"});
            folder_.WritePng("Covers", SongAudio(song) + ".png", 8, 8);
            covers.push_back({SongAudio(song), "Sprite", SongAudio(song) + ".png"});
        }
        folder_.WriteManifest("Audios", audios);
        folder_.WriteManifest("Covers", covers);
        std::vector<Lumivane::Testing::PackageEntry> main{
            {"Metadata_level", "Text", "Metadata/levels.json"},
            {"Metadata_character", "Text", "Metadata/characters.json"},
            {"Metadata_tutorial", "Text", "Metadata/tutorial.json"},
            {"I18NFontSettings", "FontSettings", "Fonts/fonts.json"},
            {std::string(Utilities::Loading::LoadingCanvas::kTemplateLocation), "ObjectTemplate", ""},
            {"Gameplay", "Scene", ""}};
        folder_.WritePng("Lumivane", "badge.png", 4, 4);
        for (const char* badge : {kRankBadge, "DifficultyLabels/Illusion", "DifficultyLabels/Reality",
                                  "DifficultyLabels/Veritas", "DifficultyLabels/Insane"})
            main.push_back({badge, "Sprite", "badge.png"});
        folder_.WriteManifest("Lumivane", main);
        ASSERT_EQ(Run(GlobalManager::GlobalInitializer::Begin()), "");
    }
    void TearDown() override {
        gameplay_held_ = false;
        Prefabs::UiSelectSound::SetForTesting(nullptr);
        GameFlow::GameplaySession::Clear();
        // The runtime settings hold the settings store that the fixture is about to drop.
        GlobalManager::GlobalRuntimeSettings::ResetState();
        DestroySingleton<GlobalManager::GlobalMetadata>();
        Utilities::I18N::I18NManager::SetSystemLanguageForTesting(std::nullopt);
        Utilities::I18N::I18NManager::ResetInstanceForTesting();
        GlobalManager::GlobalSongRecords::ResetInstanceForTesting();
        Utilities::Loading::LoadingCanvas::ResetForTesting();
        GlobalManager::GlobalInitializer::ResetForTesting();
        GameContentTest::TearDown();
        // The quit handler that start-up registered asked for the packages once more at shutdown.
        GlobalManager::GlobalAssetPackages::ResetInstanceForTesting();
    }

    // Builds the scene and runs frames until its first list is published and selected.
    ScrollManager& Open() {
        SongSelectSceneBuilder::Build();
        manager_ = Engine::Object::FindFirstObjectByType<ScrollManager>();
        carousel_ = Engine::Object::FindFirstObjectByType<SongCardScroller>();
        preview_ = Engine::Object::FindFirstObjectByType<SongPreviewPlayer>();
        EXPECT_NE(manager_, nullptr);
        FramesUntil([this] { return manager_->RememberedSong().has_value(); });
        return *manager_;
    }
    // Runs frames until a rebuild behind the fade has ended.
    void Settle() { Frames(30); }

    // The level ids of the published list, in order.
    std::vector<int> ListedIds() const {
        std::vector<int> ids;
        if (const auto& songs = manager_->Songs().Value())
            for (const SongCardItem& item : *songs)
                ids.push_back(item.Id);
        return ids;
    }
    // The scene canvas's element of that object name (toggles, buttons, labels).
    template <typename T>
    T& Named(std::string_view name) const {
        const Engine::Transform* canvas = &carousel_->GetGameObject().GetTransform();
        while (canvas->Parent() != nullptr)
            canvas = canvas->Parent();
        for (T* found : canvas->GetGameObject().GetComponentsInChildren<T>(true))
            if (found->GetGameObject().Name() == name)
                return *found;
        ADD_FAILURE() << "no " << name;
        throw std::runtime_error("missing scene object");
    }

    // The play scene's readiness waits while this holds.
    bool gameplay_held_ = true;
    ScrollManager* manager_ = nullptr;
    SongCardScroller* carousel_ = nullptr;
    SongPreviewPlayer* preview_ = nullptr;

  private:
    static std::string Levels() {
        std::string text = R"({"levels": [)";
        for (int song = 1; song <= kSongs; ++song) {
            const std::string n = std::to_string(song);
            text +=
                std::string(song > 1 ? "," : "") + R"({"id": )" + n + R"(, "title": "Song )" + n +
                R"(", "artist": "Artist )" + n + R"(", "length": ")" + n + R"(:00", "bpm": ")" +
                std::to_string(100 + 10 * song) + R"(", "audio_path": ")" + SongAudio(song) +
                R"(", "cover_path": ")" + SongAudio(song) +
                R"(", "preview_start": 0, "preview_end": 4, "difficulties": [{"level_difficulty": "Illusion",)"
                R"( "chart_path": "song/hard", "displayed_difficulty": ")" +
                n + R"(", "chart_constant": )" + n + "}";
            if (song % 2 == 1)
                text += R"(, {"level_difficulty": "Reality", "chart_path": "song/hard", "chart_constant": )" +
                        std::to_string(song + 5) + "}";
            text += "]}";
        }
        return text + "]}";
    }
    // A mono clip of one constant level, so that a mix shows which song plays and how loud.
    static void WriteLevel(const std::filesystem::path& path, float level) {
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        const std::vector<float> frames(static_cast<std::size_t>(std::lround(kSongSeconds * kRate)), level);
        sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size()));
        sf_close(file);
    }
};

}  // namespace Lumivane::Scenes::SongSelectScene::Testing

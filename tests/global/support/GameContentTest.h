#pragma once

// A running application over a small content root of the test's own: the four packages with
// their stamped manifests (one level, three characters with portraits, a tutorial, the font
// settings, a chart, a song and a cover) and the localisation table, plus a fresh database.
// Tests change the texts before WriteContent, or write files themselves, then bring the packages
// up as start-up does. Everything is removed when the fixture goes away.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/packages/AssetPackageManager.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "support/PackageFolder.h"

namespace Lumivane::GlobalManager::Testing {

class GameContentTest : public Engine::Testing::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        GlobalDatabase::Configure(data_.Path(), kTestDeviceId);
        GlobalDatabase::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        ResetPackages();
        saved_root_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(content_.Root().string());
    }
    void TearDown() override {
        ResetPackages();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalDatabase::ResetInstanceForTesting();
        Engine::Resources::SetRoot(saved_root_);
        CoreTest::TearDown();
    }

    // Destroys the global component so that the next access makes a fresh one (a forgotten
    // instance would otherwise be found again among the scene's objects).
    template <typename T>
    static void DestroySingleton() {
        Engine::Object::DestroyImmediate(T::Instance().GetGameObject());
        T::ResetInstanceForTesting();
    }
    // No packages and no package manager, as before start-up.
    static void ResetPackages() {
        DestroySingleton<GlobalAssetPackages>();
        Engine::AssetPackageManager::Destroy();
    }

    void OpenDatabase() {
        GlobalDatabase::Instance().Open();
        GlobalSettingsStore::Instance().Load();
    }

    // Writes the texts below, the pictures, the song and the four manifests.
    void WriteContent() {
        using Lumivane::Testing::PackageEntry;
        content_.WriteText("Lumivane", "Metadata/levels.json", levels);
        content_.WriteText("Lumivane", "Metadata/characters.json", characters);
        content_.WriteText("Lumivane", "Metadata/tutorial.json", tutorial);
        content_.WriteText("Lumivane", "Fonts/fonts.json", R"({"english_font": "sans"})");
        std::vector<PackageEntry> main{{"Metadata_level", "Text", "Metadata/levels.json"},
                                       {"Metadata_character", "Text", "Metadata/characters.json"},
                                       {"Metadata_tutorial", "Text", "Metadata/tutorial.json"},
                                       {"I18NFontSettings", "I18NFontSettings", "Fonts/fonts.json"}};
        for (const char* name : {"Aster", "Corvin", "Lyra"}) {
            const std::string location = std::string("Characters/") + name;
            content_.WritePng("Lumivane", location + ".png", 4, 8);
            main.push_back({location, "Sprite", location + ".png"});
        }
        content_.WriteManifest("Lumivane", main);
        content_.WriteText("Charts", "song-hard.chart", kChart);
        content_.WriteManifest("Charts", {{"song/hard", "Text", "song-hard.chart"}});
        content_.WriteWav("Audios", "song.wav");
        content_.WriteManifest("Audios", {{"song", "AudioClip", "song.wav"}});
        content_.WritePng("Covers", "song.png", 8, 8);
        content_.WriteManifest("Covers", {{"song", "Sprite", "song.png"}});
        content_.WriteText("StreamingAssets", "localization.csv", table);
    }

    // Brings the four packages up as start-up does; the failure's message, or empty.
    std::string InitializePackages() { return Run(GlobalAssetPackages::Instance().InitializeAsync()); }

    // Pumps frames, letting the workers post back, until the task ends; the failure's message,
    // or empty.
    template <typename T>
    std::string Run(Engine::Task<T> task) {
        for (int i = 0; i < 400 && !task.IsCompleted(); ++i) {
            Engine::MainThreadScheduler::Current()->WaitForPostedWorkForTesting(
                std::chrono::milliseconds(20));
            Frames(1);
        }
        try {
            task.ResultForTesting();
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    static constexpr const char* kChart = "OFFSET(0);\nBPM(0,120);\nBEAT(0,4);\nSV(0,1);\nTAP(1000,0);\n";

    std::string levels = R"({"levels": [{"id": 1, "title": "Song", "audio_path": "song", "cover_path": "song",
        "difficulties": [{"level_difficulty": "Reality", "chart_path": "song/hard", "chart_constant": 7.5}]}]})";
    std::string characters = R"({"characters": [
        {"id": 1, "name": "Aster", "tachie_path": "Characters/Aster"},
        {"id": 2, "name": "Corvin", "tachie_path": "Characters/Corvin"},
        {"id": 3, "name": "Lyra", "tachie_path": "Characters/Lyra"}]})";
    std::string tutorial = R"({"title": "Tutorial", "chart_path": "song/hard", "audio_path": "song",
        "cover_path": "song", "messages": [{"start": 0, "end": 1000, "text_key": "tutorial.welcome"}],
        "markers": [{"start": 0, "end": 1000, "image_path": "Characters/Aster"}]})";
    std::string table =
        "key,english,mandarin,japanese\n"
        "tutorial.welcome,Welcome,欢迎,ようこそ\n"
        "main.start,Start,开始,スタート\n";

    TempDataFolder data_;
    Lumivane::Testing::PackageFolder content_;
    std::string saved_root_;
};

}  // namespace Lumivane::GlobalManager::Testing

#pragma once

// The fixture of the front-end scene suites: the game's one-time start-up run over a small
// content root whose main package lists the extra entries a suite names, in English, and every
// global service it brought up dropped again afterwards.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "global/initializer/GlobalInitializer.h"
#include "global/metadata/GlobalMetadata.h"
#include "global/records/GlobalSongRecords.h"
#include "global/runtime_settings/GlobalRuntimeSettings.h"
#include "global/support/GameContentTest.h"
#include "utilities/i18n/I18NManager.h"
#include "utilities/loading/ISceneReady.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Scenes::Testing {

// Keeps the loading screen's change into its scene running until the test lets it go.
class HeldReady final : public Engine::Component, public Utilities::Loading::ISceneReady {
  public:
    explicit HeldReady(const bool& held) : held_(held) {}
    Engine::Task<void> WaitUntilReady(Engine::CancellationToken cancellation) override {
        co_await Engine::WaitUntil([this] { return !held_; }, cancellation);
    }

  private:
    const bool& held_;
};

class StartedGameTest : public GlobalManager::Testing::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        GlobalManager::GlobalInitializer::ResetForTesting();
        Utilities::Loading::LoadingCanvas::ResetForTesting();
        Utilities::I18N::I18NManager::ResetInstanceForTesting();
        Utilities::I18N::I18NManager::SetSystemLanguageForTesting("en_US.UTF-8");
    }
    void TearDown() override {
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

    // Writes the content with the main package listing its metadata, fonts and `extra`, then runs
    // the start-up to its end.
    void StartGame(std::vector<Lumivane::Testing::PackageEntry> extra = {}) {
        WriteContent();
        std::vector<Lumivane::Testing::PackageEntry> main{
            {"Metadata_level", "Text", "Metadata/levels.json"},
            {"Metadata_character", "Text", "Metadata/characters.json"},
            {"Metadata_tutorial", "Text", "Metadata/tutorial.json"},
            {"I18NFontSettings", "FontSettings", "Fonts/fonts.json"}};
        main.insert(main.end(), extra.begin(), extra.end());
        folder_.WriteManifest("Lumivane", main);
        ASSERT_EQ(Run(GlobalManager::GlobalInitializer::Begin()), "");
    }
};

}  // namespace Lumivane::Scenes::Testing

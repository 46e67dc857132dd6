/*
 * Fixture that runs the game's start-up inside a test and drives the settings panel through its
 * gears. SetUp clears the process-wide singletons, then registers the templates and scenes by
 * name; StartGame lists those names in the main package's manifest and runs the initializer. A
 * test calls StartGame first, then loads a scene, then uses OpenFrom, since gears are looked up in
 * the active scene. The three counters are fed by callbacks that capture the fixture.
 */
#pragma once

// The game's start-up over a small content root whose main package holds the settings panel's
// template, with two scenes that each carry a gear ("Gear A" has two). Settings writes, hub
// events and selection sounds are counted; frames run at the fixed step of 1/60 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "global/initializer/GlobalInitializer.h"
#include "global/metadata/GlobalMetadata.h"
#include "global/records/GlobalSongRecords.h"
#include "global/runtime_settings/GlobalRuntimeSettings.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/GameContentTest.h"
#include "prefabs/UiSelectSound.h"
#include "prefabs/settings/SettingButton.h"
#include "prefabs/settings/SettingsPanel.h"
#include "prefabs/settings/SettingsPanelTemplate.h"
#include "utilities/events/SettingsChangedEvent.h"
#include "utilities/events/UiEventHub.h"
#include "utilities/i18n/I18NManager.h"
#include "utilities/loading/LoadingCanvas.h"
#include "utilities/loading/LoadingCanvasTemplate.h"

namespace Lumivane::Prefabs::Settings::Testing {

class SettingsPanelTest : public GlobalManager::Testing::GameContentTest {
  protected:
    using Store = GlobalManager::GlobalSettingsStore;
    using Key = Utilities::GamePrefs::SettingsPrefs;

    void SetUp() override {
        GameContentTest::SetUp();
        // These singletons and statics outlive a single test, so they are cleared here as well as
        // in TearDown; a panel or language left by an earlier test would otherwise change this
        // one.
        GlobalManager::GlobalInitializer::ResetForTesting();
        Utilities::Loading::LoadingCanvas::ResetForTesting();
        Utilities::Events::UiEventHub::ResetInstanceForTesting();
        Utilities::I18N::I18NManager::ResetInstanceForTesting();
        Utilities::I18N::I18NManager::SetSystemLanguageForTesting("en_US.UTF-8");
        SettingButton::ResetStatics();
        Utilities::Loading::LoadingCanvasTemplate::Register();
        SettingsPanelTemplate::Register();
        UiSelectSound::SetForTesting([this] { ++sounds_; });
        for (const char* scene : {"Gear A", "Gear B"}) {
            // The builder runs at scene load, long after this loop; the captured pointer stays
            // valid because it points to a string literal.
            Engine::SceneRegistry::Register(std::string("Tests/") + scene + ".scene", [scene](Engine::Scene) {
                AddGear(std::string(scene));
                // The string_view makes this compare the text; two plain char pointers would
                // compare addresses.
                if (std::string_view(scene) == "Gear A")
                    AddGear("Gear A2");
            });
        }
        // The gaps matter to the tests: low and medium quality have no row, so their options show
        // their own values, and with no mandarin column that language is refused.
        table =
            "key,english,japanese\n"
            "settings.note_speed,Note speed,ノーツ速度\n"
            "settings.quality.high,High,高\n";
        WriteContent();
    }
    void TearDown() override {
        // The callback holds this fixture's pointer, so it has to go before the fixture does.
        UiSelectSound::SetForTesting(nullptr);
        SettingButton::ResetStatics();
        GlobalManager::GlobalRuntimeSettings::ResetState();
        DestroySingleton<GlobalManager::GlobalMetadata>();
        Utilities::I18N::I18NManager::SetSystemLanguageForTesting(std::nullopt);
        Utilities::I18N::I18NManager::ResetInstanceForTesting();
        Utilities::Events::UiEventHub::ResetInstanceForTesting();
        GlobalManager::GlobalSongRecords::ResetInstanceForTesting();
        Utilities::Loading::LoadingCanvas::ResetForTesting();
        GlobalManager::GlobalInitializer::ResetForTesting();
        GameContentTest::TearDown();
        GlobalManager::GlobalAssetPackages::ResetInstanceForTesting();
    }

    // Lists the main package's entries (the panel's template unless told otherwise, and any more
    // given), runs the start-up and counts writes and hub events from then on.
    void StartGame(bool with_template = true, std::vector<Lumivane::Testing::PackageEntry> more = {}) {
        std::vector<Lumivane::Testing::PackageEntry> main{
            {"Metadata_level", "Text", "Metadata/levels.json"},
            {"Metadata_character", "Text", "Metadata/characters.json"},
            {"Metadata_tutorial", "Text", "Metadata/tutorial.json"},
            {"I18NFontSettings", "FontSettings", "Fonts/fonts.json"},
            {std::string(Utilities::Loading::LoadingCanvas::kTemplateLocation), "ObjectTemplate", ""},
            {"Gear A", "Scene", ""},
            {"Gear B", "Scene", ""}};
        // Without this entry a gear's press cannot load the template, which is how the
        // missing-template case is produced.
        if (with_template)
            main.push_back({std::string(SettingButton::kTemplateLocation), "ObjectTemplate", ""});
        main.insert(main.end(), more.begin(), more.end());
        folder_.WriteManifest("Lumivane", main);
        // An empty result means success. A failed ASSERT returns only from StartGame, leaving the
        // counters unattached while the test body goes on.
        ASSERT_EQ(Run(GlobalManager::GlobalInitializer::Begin()), "");
        // Added after start-up, so only later writes count. A test that stores values itself sets
        // writes_ back to 0 afterwards.
        Store::Instance().AddChanged([this](Key, const std::string&) { ++writes_; });
        Utilities::Events::UiEventHub::Instance().AddListener<Utilities::Events::SettingsChangedEvent>(
            [this] { ++events_; });
    }

    static void AddGear(const std::string& name) {
        Engine::GameObject& gear = Engine::GameObject::Create<Engine::RectTransform>(name);
        gear.AddComponent<Engine::Button>();
        gear.AddComponent<SettingButton>();
    }
    static Engine::Button& Gear(std::string_view name) {
        // Only root objects are searched, which is where AddGear puts them; an unknown name
        // throws, so the failure names the gear.
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->Name() == name)
                return *root->GetComponent<Engine::Button>();
        throw std::runtime_error("no gear " + std::string(name));
    }

    // Presses the gear and waits until the panel is open, loaded and bound.
    SettingsPanel& OpenFrom(std::string_view gear) {
        Gear(gear).OnClick().Raise();
        // SharedPanel stays null until the template has loaded, and a scene's own panel never
        // appears there, so tests of such a panel do their own waiting.
        FramesUntil([] {
            const SettingsPanel* panel = SettingButton::SharedPanel();
            return panel != nullptr && panel->IsOpen() && panel->IsBound();
        });
        Settle();
        return *SettingButton::SharedPanel();
    }

    // Runs the fades out (half a second of game time).
    void Settle() { Frames(30); }

    // Writes and events are counted apart because a value can be stored without being announced: a
    // confirmed calibration gives one write and no event.
    int writes_ = 0;
    int events_ = 0;
    int sounds_ = 0;
};

}  // namespace Lumivane::Prefabs::Settings::Testing

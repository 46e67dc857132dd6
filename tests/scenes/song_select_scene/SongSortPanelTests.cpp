/*
 * Runs a SongSortPanel against a real ScrollManager and a settings store backed by a database in a
 * temporary folder. The fixture opens that database before a test body runs and builds a full set
 * of panel fields on demand. One test shortens copies of those fields and hands them to the build
 * check. The other raises button clicks and, after each, compares the manager, the stored settings
 * and the visible widgets.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "scenes/song_select_scene/ScrollManager.h"
#include "scenes/song_select_scene/SongSortPanel.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using GlobalManager::GlobalDatabase;
using GlobalManager::GlobalSettingsStore;
using Utilities::GamePrefs::SettingsPrefs;

class SongSortPanelTest : public Engine::Testing::UiTest {
  protected:
    // Configure names the folder before the resets and Open, so the instance opened here works on
    // this test's folder.
    void SetUp() override {
        UiTest::SetUp();
        GlobalDatabase::Configure(folder_.Path(), GlobalManager::Testing::kTestDeviceId);
        GlobalDatabase::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalDatabase::Instance().Open();
    }
    // The settings store is reset ahead of the database, and both while folder_ still exists,
    // since a fixture's members are destroyed only after TearDown.
    void TearDown() override {
        UiTest::TearDown();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalDatabase::ResetInstanceForTesting();
    }

    // One button, label, decoration and indicator per key.
    SongSortPanel::Fields MakeFields(ScrollManager& manager) {
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        SongSortPanel::Fields fields;
        fields.scrollManager = manager;
        for (std::size_t i = 0; i < kSongSortKeyNames.size(); ++i) {
            // Appends the index to the name, giving Button0, Label0 and so on, and returns the new
            // Image as a Graphic.
            auto graphic = [&](std::string_view name) -> Engine::Graphic& {
                return Engine::GameObject::Create<Engine::RectTransform>(
                           std::string(name) + std::to_string(i), &canvas.GetGameObject().GetTransform())
                    .AddComponent<Engine::Image>();
            };
            // The Button joins its Image on one object; the other three graphics get an object
            // each.
            fields.sortButtons.push_back(&graphic("Button").GetGameObject().AddComponent<Engine::Button>());
            fields.sortLabels.push_back(&graphic("Label"));
            fields.sortDecorations.push_back(&graphic("Decoration"));
            fields.orderIndicators.push_back(&graphic("Indicator"));
        }
        return fields;
    }

    GlobalManager::Testing::TempDataFolder folder_;
};

// Every array is indexed by the sort key, so one short by an entry is refused where the scene is
// built rather than read past its end later.
TEST_F(SongSortPanelTest, ShortArraysAreRefusedAtBuild) {
    ScrollManager& manager = Engine::GameObject::Create("Manager").AddComponent<ScrollManager>();
    const SongSortPanel::Fields full = MakeFields(manager);
    // The full set has to pass first, or the throws below would not prove that the missing entry
    // caused them.
    EXPECT_NO_THROW(SongSortPanel::CheckFields(full));
    const std::vector<void (*)(SongSortPanel::Fields&)> shorten = {
        [](SongSortPanel::Fields& f) { f.sortButtons.pop_back(); },
        [](SongSortPanel::Fields& f) { f.sortLabels.pop_back(); },
        [](SongSortPanel::Fields& f) { f.sortDecorations.pop_back(); },
        [](SongSortPanel::Fields& f) { f.orderIndicators.clear(); },
    };
    for (std::size_t i = 0; i < shorten.size(); ++i) {
        // A fresh copy each round keeps exactly one array short at a time.
        SongSortPanel::Fields fields = full;
        shorten[i](fields);
        EXPECT_THROW(SongSortPanel::CheckFields(fields), std::invalid_argument) << i;
    }
}

// A second press of the current key flips the direction and stores it; another key keeps the
// direction. Only the current key's indicator shows, upside down when descending.
TEST_F(SongSortPanelTest, SortButtonsFlipDirectionAndStoreTheChoice) {
    ScrollManager& manager = Engine::GameObject::Create("Manager").AddComponent<ScrollManager>();
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Panel");
    // The object stays inactive until SetFields has run, so the panel already has its fields when
    // it is switched on.
    object.SetActive(false);
    SongSortPanel& panel = object.AddComponent<SongSortPanel>();
    SongSortPanel::Fields fields = MakeFields(manager);
    panel.SetFields(fields);
    object.SetActive(true);
    GlobalSettingsStore& settings = GlobalSettingsStore::Instance();

    // press picks the button to click; key and descending are the state expected afterwards.
    struct Step {
        SongSortKey press;
        SongSortKey key;
        bool descending;
    };
    // The steps build on each other: the second Rank press ends ascending, Bpm keeps that, the
    // second Bpm press flips to descending and Composer keeps it. Both directions are thus carried
    // across a change of key.
    const std::vector<Step> steps = {
        {SongSortKey::Rank, SongSortKey::Rank, true},         {SongSortKey::Rank, SongSortKey::Rank, false},
        {SongSortKey::Bpm, SongSortKey::Bpm, false},          {SongSortKey::Bpm, SongSortKey::Bpm, true},
        {SongSortKey::Composer, SongSortKey::Composer, true},
    };
    for (const Step& step : steps) {
        fields.sortButtons[static_cast<std::size_t>(step.press)].Get()->OnClick().Raise();
        const std::string where = std::string(SongSortKeyName(step.press));
        EXPECT_EQ(manager.SortKey(), step.key) << where;
        EXPECT_EQ(manager.SortDescending(), step.descending) << where;
        EXPECT_EQ(settings.GetString(SettingsPrefs::SongSort), SongSortKeyName(step.key)) << where;
        EXPECT_EQ(settings.GetString(SettingsPrefs::SongSortDescending), step.descending ? "1" : "0")
            << where;
        // Going through all keys also catches an indicator or label left highlighted from the
        // previous step.
        for (std::size_t i = 0; i < kSongSortKeyNames.size(); ++i) {
            Engine::Graphic& indicator = *fields.orderIndicators[i].Get();
            const bool current = i == static_cast<std::size_t>(step.key);
            EXPECT_EQ(indicator.Enabled(), current) << where << " " << i;
            // The comparison is exact, so the panel must use the very float 0.41f for the red of
            // labels that are not current.
            EXPECT_EQ(fields.sortLabels[i].Get()->GetColor().r, current ? 1.0f : 0.41f) << where << " " << i;
            // Only the current indicator's scale matters; the others are disabled and may keep an
            // old one.
            if (current)
                EXPECT_EQ(indicator.GetGameObject().GetTransform().LocalScale().y,
                          step.descending ? -1.0f : 1.0f);
        }
    }
}

}  // namespace
}  // namespace Lumivane::Scenes::SongSelectScene

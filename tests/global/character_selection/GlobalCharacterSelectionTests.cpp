#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "global/character_selection/GlobalCharacterSelection.h"
#include "global/metadata/GlobalMetadata.h"
#include "global/support/GameContentTest.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::GamePrefs::SettingsPrefs;

// The three characters of the test content, with the database open and the packages up; the
// metadata is loaded only where a test says so.
class GlobalCharacterSelectionTest : public Testing::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        DestroySingleton<GlobalMetadata>();
        OpenDatabase();
        WriteContent();
        ASSERT_EQ(InitializePackages(), "");
    }
    void TearDown() override {
        DestroySingleton<GlobalMetadata>();
        GameContentTest::TearDown();
    }

    void LoadMetadata() { ASSERT_EQ(Run(GlobalMetadata::Instance().InitializeAsync({})), ""); }

    static std::string NameOf(const GlobalCharacterSelection::Character* character) {
        return character != nullptr ? character->Name : "(none)";
    }
    static std::string Stored() {
        return GlobalSettingsStore::Instance().GetString(SettingsPrefs::SelectedCharacter);
    }
};

// Before the metadata has loaded there is no list: nothing is current and nothing is stored.
TEST_F(GlobalCharacterSelectionTest, NothingBeforeTheMetadataLoads) {
    EXPECT_EQ(GlobalCharacterSelection::Characters(), nullptr);
    EXPECT_EQ(GlobalCharacterSelection::Current(), nullptr);
    EXPECT_EQ(GlobalCharacterSelection::SelectNext(), nullptr);
    EXPECT_EQ(Stored(), "-1");
}

// A fresh installation shows the first character; SelectNext stores and returns each next one
// and wraps from the third to the first. A stored id that no character has any more counts as the
// first until the next SelectNext.
TEST_F(GlobalCharacterSelectionTest, CyclesThroughTheCharacters) {
    LoadMetadata();
    EXPECT_EQ(NameOf(GlobalCharacterSelection::Current()), "Aster");
    EXPECT_EQ(NameOf(GlobalCharacterSelection::SelectNext()), "Corvin");
    EXPECT_EQ(Stored(), "2");
    EXPECT_EQ(NameOf(GlobalCharacterSelection::SelectNext()), "Lyra");
    EXPECT_EQ(NameOf(GlobalCharacterSelection::SelectNext()), "Aster");
    EXPECT_EQ(NameOf(GlobalCharacterSelection::Current()), "Aster");
    EXPECT_EQ(Stored(), "1");

    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::SelectedCharacter, "42"));
    EXPECT_EQ(NameOf(GlobalCharacterSelection::Current()), "Aster");
    EXPECT_EQ(Stored(), "42");
    EXPECT_EQ(NameOf(GlobalCharacterSelection::SelectNext()), "Corvin");
    EXPECT_EQ(Stored(), "2");
}

// A write that stores nothing leaves the selection where it was: a warning, and the current
// character comes back.
TEST_F(GlobalCharacterSelectionTest, AnUnstoredSelectionKeepsTheCurrentCharacter) {
    LoadMetadata();
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::SelectedCharacter, "2"));
    GlobalDatabase::Instance().Connection().Execute(
        R"(CREATE TRIGGER skip BEFORE INSERT ON "settings" BEGIN SELECT RAISE(IGNORE); END;)");
    EXPECT_EQ(NameOf(GlobalCharacterSelection::SelectNext()), "Corvin");
    EXPECT_EQ(NameOf(GlobalCharacterSelection::Current()), "Corvin");
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "could not be saved"));
}

// Every stored integer other than 0 hides the portrait; a text that is no integer shows it.
TEST_F(GlobalCharacterSelectionTest, HiddenFlag) {
    struct Case {
        const char* text;
        bool hidden;
    };
    for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"2", true}, Case{"yes", false}}) {
        ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::CharacterHidden, c.text));
        EXPECT_EQ(GlobalCharacterSelection::IsHidden(), c.hidden) << c.text;
    }
    GlobalCharacterSelection::SetHidden(true);
    EXPECT_EQ(GlobalSettingsStore::Instance().GetString(SettingsPrefs::CharacterHidden), "1");
}

// The portrait loads into the caller's reference; a blank location gives false silently, one the
// main package lacks gives false with the warning and leaves the reference as it was.
TEST_F(GlobalCharacterSelectionTest, LoadsPortraitsFromTheMainPackage) {
    LoadMetadata();
    Utilities::Assets::AssetReference<Engine::Sprite> portrait;
    bool loaded = false;
    const auto load = [&](const GlobalCharacterSelection::Character* character) {
        return Run([&]() -> Engine::Task<void> {
            loaded = co_await GlobalCharacterSelection::LoadPortraitAsync(&portrait, character, {});
        }());
    };
    ASSERT_EQ(load(GlobalCharacterSelection::Current()), "");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(portrait.Location(), "Characters/Aster");
    EXPECT_TRUE(portrait.HasAsset());

    const GlobalCharacterSelection::Character blank{7, "Blank", "", "  "};
    ASSERT_EQ(load(&blank), "");
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Warning, "tachie"));

    const GlobalCharacterSelection::Character gone{8, "Gone", "", "Characters/Gone"};
    ASSERT_EQ(load(&gone), "");
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning,
                              "Character tachie is missing from the main package: Characters/Gone"));
    EXPECT_EQ(portrait.Location(), "Characters/Aster");
    EXPECT_TRUE(portrait.HasAsset());
    portrait.Release();
}

}  // namespace
}  // namespace Lumivane::GlobalManager

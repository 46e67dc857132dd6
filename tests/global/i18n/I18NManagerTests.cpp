/*
 * Exercises the localisation manager from choosing a language at start-up to looking up texts. The
 * language comes from the stored setting or, failing that, the system locale, is checked against
 * the table's columns and is written back to the settings store. A test therefore arranges the
 * table file, the stored value and the locale override before it initialises. Cases that need a
 * new choice also reset the manager, since it is a singleton shared by the whole run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/GameContentTest.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Utilities::I18N {
namespace {

using GamePrefs::SettingsPrefs;
using GlobalManager::GlobalSettingsStore;

// The first column holds the keys and each further column is named after the language it serves;
// one row is enough for the lookups below.
constexpr const char* kThreeLanguages =
    "key,english,mandarin,japanese\n"
    "modal.confirm,Confirm,确认,確認\n";

// A fresh database and packages up over the test content, whose localisation table each test
// writes itself.
class I18NManagerTest : public GlobalManager::Testing::GameContentTest {
  protected:
    // The database must be open before a test touches the stored language. The table is removed
    // last, so a test that writes none meets a missing file; removing a file that does not exist
    // is no error.
    void SetUp() override {
        GameContentTest::SetUp();
        I18NManager::ResetInstanceForTesting();
        OpenDatabase();
        WriteContent();
        ASSERT_EQ(InitializePackages(), "");
        std::filesystem::remove(TablePath());
    }
    // The locale override is set on the class and not on one instance, so it is cleared here to
    // keep it from reaching later tests.
    void TearDown() override {
        I18NManager::SetSystemLanguageForTesting(std::nullopt);
        I18NManager::ResetInstanceForTesting();
        GameContentTest::TearDown();
    }

    std::string TablePath() const {
        return (folder_.Folder("StreamingAssets") / "localization.csv").string();
    }
    void WriteTable(const std::string& text) {
        folder_.WriteText("StreamingAssets", "localization.csv", text);
    }

    // Runs the initialisation to its end; the failure's message, or empty.
    std::string Initialize() { return Run(I18NManager::Instance().InitializeAsync({})); }

    // Reads the settings store directly, which lets a test tell what was saved from what the
    // manager reports as current.
    std::string StoredLanguage() {
        return GlobalSettingsStore::Instance().GetString(SettingsPrefs::Language);
    }
};

// The first launch detects the language from the system locale and stores it.
TEST_F(I18NManagerTest, FirstLaunchStoresTheDetectedLanguage) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The whole language part of the locale decides, with either "_" or "-" ending it: "zh-Hans"
    // gives mandarin, but "jam_JM" gives english although it begins with "ja". An empty or
    // unlisted locale also gives english.
    const Case cases[] = {
        {"ja_JP.UTF-8", "japanese"},
        {"fr_FR.UTF-8", "english"},
        {"zh_TW.UTF-8", "mandarin"},
        {"zh-Hans", "mandarin"},
        {"", "english"},
        {"jam_JM", "english"},
    };
    WriteTable(kThreeLanguages);
    for (const Case& c : cases) {
        // An empty stored value stands for a first launch. Without this, the second case would
        // find the "japanese" that the first one stored and never look at its locale.
        ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::Language, ""));
        I18NManager::ResetInstanceForTesting();
        I18NManager::SetSystemLanguageForTesting(c.locale);
        EXPECT_EQ(Initialize(), "") << c.locale;
        EXPECT_TRUE(I18NManager::Instance().IsReady());
        EXPECT_EQ(I18NManager::Instance().Language(), c.language) << c.locale;
        EXPECT_EQ(StoredLanguage(), c.language) << c.locale;
    }
}

// A stored language that the table lacks falls back (detected, english, first language column)
// with a warning, and the fallback is stored; a detected language is checked the same way.
TEST_F(I18NManagerTest, UnsupportedLanguagesFallBackAndAreReplaced) {
    struct Case {
        const char* table;
        const char* stored;
        const char* locale;
        const char* language;
        bool warns;
    };
    // With "klingon" stored, locale "fr_FR" and only a mandarin column, detection gives english,
    // which is missing too, so the first language column wins. An empty stored value falls back
    // without a warning, and "key" is refused because the key column is not a language.
    const Case cases[] = {
        {kThreeLanguages, "klingon", "ja_JP.UTF-8", "japanese", true},
        {kThreeLanguages, "klingon", "de_DE", "english", true},
        {kThreeLanguages, "Mandarin", "ja_JP", "Mandarin", false},
        {"key,english,mandarin\nx,X,X\n", "", "ja_JP.UTF-8", "english", false},
        {"key,mandarin\nx,X\n", "klingon", "fr_FR", "mandarin", true},
        {"key,english\nx,X\n", "key", "fr_FR", "english", true},
    };
    for (const Case& c : cases) {
        WriteTable(c.table);
        ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::Language, c.stored));
        I18NManager::ResetInstanceForTesting();
        I18NManager::SetSystemLanguageForTesting(c.locale);
        // Two neighbouring cases store "klingon"; without clearing, the first one's warning would
        // satisfy the check of the second.
        log_.Clear();
        EXPECT_EQ(Initialize(), "") << c.stored;
        // The manager reports the language in lower case, while the store keeps a supported value
        // as it was written: "Mandarin" stays "Mandarin" there but is current as "mandarin". The
        // cast to unsigned char is needed because tolower is undefined for negative values other
        // than EOF.
        const std::string lower = [&] {
            std::string text = c.language;
            for (char& ch : text)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return text;
        }();
        EXPECT_EQ(I18NManager::Instance().Language(), lower) << c.stored;
        EXPECT_EQ(StoredLanguage(), c.language) << c.stored;
        EXPECT_EQ(log_.Contains(Engine::LogLevel::Warning, "The stored language '" + std::string(c.stored) +
                                                               "' is not in the localisation table"),
                  c.warns)
            << c.stored;
    }
}

// Only a table that cannot serve any language, or cannot be read, fails the initialisation.
TEST_F(I18NManagerTest, FailsForTablesThatCannotServe) {
    // The initialisations below run on one manager without a reset, so a failed attempt must leave
    // it able to try again and report the new cause.
    const std::string path = TablePath();
    EXPECT_EQ(Initialize(), "Cannot read '" + path + "': No such file or directory");
    WriteTable("");
    EXPECT_EQ(Initialize(), "CSV is empty: '" + path + "'.");
    WriteTable("id,english\nx,X\n");
    EXPECT_EQ(Initialize(), "Column 'key' does not belong to table.");
    WriteTable("key\nx\n");
    EXPECT_EQ(Initialize(), "The localisation table has no language column.");
    WriteTable(kThreeLanguages);
    // The table is valid by now, so the failure can only come from the package, whose new manifest
    // no longer lists the font settings.
    ResetPackages();
    folder_.WriteManifest("Lumivane", {{"Metadata_level", "Text", "Metadata/levels.json"}});
    ASSERT_EQ(InitializePackages(), "");
    EXPECT_EQ(Initialize(), "Cannot load I18NFontSettings from Parcelry");
    EXPECT_FALSE(I18NManager::Instance().IsReady());
}

// Texts follow the current language; SetLanguage ignores letter case, raises the event once, and
// refuses a language without a column, keeping the current one.
TEST_F(I18NManagerTest, LooksTextsUpInTheCurrentLanguage) {
    WriteTable(kThreeLanguages);
    I18NManager::SetSystemLanguageForTesting("en_GB.UTF-8");
    ASSERT_EQ(Initialize(), "");
    I18NManager& manager = I18NManager::Instance();
    EXPECT_NE(manager.Font(), nullptr);
    int raised = 0;
    // The handler refers to a local counter, so the language must not change again after this test
    // body returns.
    manager.AddLanguageChanged([&] { ++raised; });
    EXPECT_EQ(manager.GetText("MODAL.confirm"), "Confirm");
    manager.SetLanguage("JAPANESE");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(manager.Language(), "japanese");
    EXPECT_EQ(manager.GetText("modal.confirm"), "確認");
    // The refusal must come before any change: neither the current language nor the event count
    // may move.
    EXPECT_THROW(manager.SetLanguage("klingon"), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(manager.Language(), "japanese");
    EXPECT_EQ(raised, 1);
    // The marker text shows that a failed lookup leaves the caller's string alone, for an unknown
    // key and an empty one alike.
    std::string text = "unchanged";
    EXPECT_FALSE(manager.TryGetText("modal.missing", text));
    EXPECT_FALSE(manager.TryGetText("", text));
    EXPECT_EQ(text, "unchanged");
    // For the same unknown key, GetText throws where TryGetText returns false.
    EXPECT_THROW(manager.GetText("modal.missing"), Engine::ArgumentException);
}

}  // namespace
}  // namespace Lumivane::Utilities::I18N

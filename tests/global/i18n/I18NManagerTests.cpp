#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Utilities::I18N {
namespace {

using GamePrefs::SettingsPrefs;
using GlobalManager::GlobalSettingsStore;

constexpr const char* kThreeLanguages =
    "key,english,mandarin,japanese\n"
    "modal.confirm,Confirm,确认,確認\n";

// A fresh database and a content root of the test's own holding the given localisation table.
class I18NManagerTest : public GlobalManager::Testing::TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        GlobalSettingsStore::ResetInstanceForTesting();
        I18NManager::ResetInstanceForTesting();
        saved_root_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(folder_.Path().string());
        OpenDatabase();
        GlobalSettingsStore::Instance().Load();
    }
    void TearDown() override {
        I18NManager::SetSystemLanguageForTesting(std::nullopt);
        I18NManager::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        Engine::Resources::SetRoot(saved_root_);
        TempDatabaseTest::TearDown();
    }

    void WriteTable(const std::string& text) {
        std::filesystem::create_directories(folder_.Path() / "StreamingAssets");
        std::ofstream(folder_.Path() / "StreamingAssets" / "localization.csv", std::ios::binary) << text;
    }

    // Runs the initialisation to its end on the test's scheduler; the failure's message, or empty.
    std::string Initialize() {
        auto task = I18NManager::Instance().InitializeAsync({});
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) {
            scheduler_.WaitForPostedWorkForTesting(std::chrono::milliseconds(50));
            scheduler_.Run(Engine::PlayerLoopTiming::Update);
        }
        try {
            task.ResultForTesting();
        } catch (const Engine::Exception& error) {
            return error.Message();
        }
        return {};
    }

    std::string StoredLanguage() {
        return GlobalSettingsStore::Instance().GetString(SettingsPrefs::Language);
    }

    Engine::MainThreadScheduler scheduler_;
    Engine::Log::ScopedCapture log_;
    std::string saved_root_;
};

// The first launch detects the language from the system locale and stores it.
TEST_F(I18NManagerTest, FirstLaunchStoresTheDetectedLanguage) {
    struct Case {
        const char* locale;
        const char* language;
    };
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
        log_.Clear();
        EXPECT_EQ(Initialize(), "") << c.stored;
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
    const std::string path = (folder_.Path() / "StreamingAssets" / "localization.csv").string();
    EXPECT_EQ(Initialize(), "Cannot read '" + path + "': No such file or directory");
    WriteTable("");
    EXPECT_EQ(Initialize(), "CSV is empty: '" + path + "'.");
    WriteTable("id,english\nx,X\n");
    EXPECT_EQ(Initialize(), "Column 'key' does not belong to table.");
    WriteTable("key\nx\n");
    EXPECT_EQ(Initialize(), "The localisation table has no language column.");
    EXPECT_FALSE(I18NManager::Instance().IsReady());
}

// Texts follow the current language; SetLanguage ignores letter case, raises the event once, and
// refuses a language without a column, keeping the current one.
TEST_F(I18NManagerTest, LooksTextsUpInTheCurrentLanguage) {
    WriteTable(kThreeLanguages);
    I18NManager::SetSystemLanguageForTesting("en_GB.UTF-8");
    ASSERT_EQ(Initialize(), "");
    I18NManager& manager = I18NManager::Instance();
    int raised = 0;
    manager.AddLanguageChanged([&] { ++raised; });
    EXPECT_EQ(manager.GetText("MODAL.confirm"), "Confirm");
    manager.SetLanguage("JAPANESE");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(manager.Language(), "japanese");
    EXPECT_EQ(manager.GetText("modal.confirm"), "確認");
    EXPECT_THROW(manager.SetLanguage("klingon"), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(manager.Language(), "japanese");
    EXPECT_EQ(raised, 1);
    std::string text = "unchanged";
    EXPECT_FALSE(manager.TryGetText("modal.missing", text));
    EXPECT_FALSE(manager.TryGetText("", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_THROW(manager.GetText("modal.missing"), Engine::ArgumentException);
}

}  // namespace
}  // namespace Lumivane::Utilities::I18N

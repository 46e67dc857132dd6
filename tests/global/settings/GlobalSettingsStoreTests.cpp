/*
 * Checks the settings store against a real database in a temporary folder: seeded defaults, typed
 * reading, writing with notification, and failed loads. The store caches the rows and loads them
 * on first use, so some tests never call Load themselves. Resetting the instance drops the cache
 * but not the database, which is how a test makes the next read come from the stored rows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::GamePrefs::SettingsPrefs;

class GlobalSettingsStoreTest : public Testing::TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        GlobalSettingsStore::ResetInstanceForTesting();
    }
    // The store is reset before the base class resets the database beneath it, the reverse of
    // SetUp.
    void TearDown() override {
        GlobalSettingsStore::ResetInstanceForTesting();
        TempDatabaseTest::TearDown();
    }

    // Returns the message of an InvalidOperationException. Another type of exception passes
    // through and fails the test, and the fixed text for no exception makes a missing throw show
    // up in the comparison.
    std::string Message(const std::function<void()>& action) {
        try {
            action();
        } catch (const Engine::InvalidOperationException& error) {
            return error.Message();
        }
        return "no exception";
    }
};

// A fresh database gives the seeded defaults, which readers get even where their fallback differs.
TEST_F(GlobalSettingsStoreTest, FreshDatabaseYieldsTheDefaults) {
    OpenDatabase();
    GlobalSettingsStore& store = GlobalSettingsStore::Instance();
    store.Load();
    EXPECT_TRUE(store.IsLoaded());
    // The fallback of 6 would appear only if the row were missing or unreadable; the seeded value
    // is 1.
    EXPECT_EQ(store.GetFloat(SettingsPrefs::NoteSpeed, 6.0f), 1.0f);
    EXPECT_EQ(store.GetFloat(SettingsPrefs::SEVolume, 70.0f), 100.0f);
    EXPECT_EQ(store.GetInt(SettingsPrefs::LastSelectedSong, 0), -1);
    EXPECT_EQ(store.GetString(SettingsPrefs::UserName), "Guest");
    EXPECT_EQ(store.GetString(SettingsPrefs::Language), "");
    EXPECT_EQ(store.GetString(SettingsPrefs::FrameRate), "Unlimited");
}

// Stored texts parse with the invariant rules; anything else gives the reader's fallback.
TEST_F(GlobalSettingsStoreTest, TypedGettersParseOrFallBack) {
    OpenDatabase();
    GlobalSettingsStore& store = GlobalSettingsStore::Instance();
    struct Case {
        const char* text;
        std::int32_t as_int;
        float as_float;
        float as_finite_float;
    };
    // The fallback of -99 equals none of the values in the texts, so a failed parse is plain to
    // see. "1.5e1" is 15 as a float but not an integer. "1e39" is beyond the largest float, about
    // 3.4e38, and becomes infinity, which GetFloat returns and GetFiniteFloat replaces with the
    // fallback.
    const Case cases[] = {
        {" 12", 12, 12.0f, 12.0f},           {"-3 ", -3, -3.0f, -3.0f},
        {"abc", -99, -99.0f, -99.0f},        {"1,5", -99, -99.0f, -99.0f},
        {"1.5e1", -99, 15.0f, 15.0f},        {"+7", 7, 7.0f, 7.0f},
        {"", -99, -99.0f, -99.0f},           {"1 000", -99, -99.0f, -99.0f},
        {"Infinity", -99, INFINITY, -99.0f}, {"-Infinity", -99, -INFINITY, -99.0f},
        {"1e39", -99, INFINITY, -99.0f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store.Set(SettingsPrefs::Offset, c.text));
        EXPECT_EQ(store.GetInt(SettingsPrefs::Offset, -99), c.as_int) << c.text;
        EXPECT_EQ(store.GetFloat(SettingsPrefs::Offset, -99.0f), c.as_float) << c.text;
        EXPECT_EQ(store.GetFiniteFloat(SettingsPrefs::Offset, -99.0f), c.as_finite_float) << c.text;
    }
    // NaN is kept out of the table because it never equals itself, so EXPECT_EQ could not check
    // it.
    ASSERT_TRUE(store.Set(SettingsPrefs::Offset, "NaN"));
    EXPECT_TRUE(std::isnan(store.GetFloat(SettingsPrefs::Offset, -99.0f)));
    EXPECT_EQ(store.GetFiniteFloat(SettingsPrefs::Offset, -99.0f), -99.0f);
}

// Set writes through and tells subscribers in order; the same text again is a silent success.
TEST_F(GlobalSettingsStoreTest, SetWritesThroughAndNotifies) {
    OpenDatabase();
    GlobalSettingsStore& store = GlobalSettingsStore::Instance();
    std::vector<std::string> heard;
    store.AddChanged([&](SettingsPrefs key, const std::string& text) {
        heard.push_back("first " + std::string(Utilities::GamePrefs::SettingsPrefsName(key)) + "=" + text);
    });
    const auto second =
        store.AddChanged([&](SettingsPrefs, const std::string& text) { heard.push_back("second " + text); });

    EXPECT_TRUE(store.Set(SettingsPrefs::UserName, "Mira"));
    EXPECT_TRUE(store.Set(SettingsPrefs::UserName, "Mira"));
    store.RemoveChanged(second);
    EXPECT_TRUE(store.Set(SettingsPrefs::NoteSpeed, "7.5"));
    // The second "Mira" adds no entry, and after RemoveChanged only the first subscriber hears of
    // NoteSpeed.
    EXPECT_EQ(heard, (std::vector<std::string>{"first UserName=Mira", "second Mira", "first NoteSpeed=7.5"}));

    // A new store reads what was written.
    GlobalSettingsStore::ResetInstanceForTesting();
    EXPECT_EQ(GlobalSettingsStore::Instance().GetString(SettingsPrefs::UserName), "Mira");
    EXPECT_EQ(GlobalSettingsStore::Instance().GetFloat(SettingsPrefs::NoteSpeed, 6.0f), 7.5f);
}

// A write the database skips returns false and leaves cache and subscribers alone.
TEST_F(GlobalSettingsStoreTest, UnwrittenSetChangesNothing) {
    GlobalDatabase& database = OpenDatabase();
    GlobalSettingsStore& store = GlobalSettingsStore::Instance();
    store.Load();
    int heard = 0;
    store.AddChanged([&](SettingsPrefs, const std::string&) { ++heard; });
    // RAISE(IGNORE) drops the row without an SQL error, so Set has to notice that nothing was
    // written. The trigger is added after the defaults are seeded and loaded; otherwise it could
    // block those rows too.
    database.Connection().Execute(
        R"(CREATE TRIGGER skip BEFORE INSERT ON "settings" BEGIN SELECT RAISE(IGNORE); END;)");
    EXPECT_FALSE(store.Set(SettingsPrefs::UserName, "Mira"));
    EXPECT_EQ(store.GetString(SettingsPrefs::UserName), "Guest");
    EXPECT_EQ(heard, 0);
}

// Keys are matched exactly: a row differing only in letter case is ignored, and a missing row
// fails the load with its member's name; without an open database nothing loads.
TEST_F(GlobalSettingsStoreTest, LoadMatchesKeysExactly) {
    GlobalSettingsStore& store = GlobalSettingsStore::Instance();
    // No database is open yet, so the first read fails. The same store loads normally once one has
    // been opened.
    EXPECT_EQ(Message([&] { store.GetString(SettingsPrefs::UserName); }), "Database is not initialized.");

    GlobalDatabase& database = OpenDatabase();
    database.Connection().Execute(R"(INSERT INTO "settings" ("key", "value") VALUES ('username', 'lower');)");
    // A key that matches no setting is passed over and does not fail the load.
    database.Connection().Execute(R"(INSERT INTO "settings" ("key", "value") VALUES ('Unknown', 'x');)");
    store.Load();
    EXPECT_EQ(store.GetString(SettingsPrefs::UserName), "Guest");

    database.Connection().Execute(R"(DELETE FROM "settings" WHERE "key" = 'SyncLine';)");
    // The old store has already loaded its rows and would not notice the deletion, so a new one
    // has to read the table.
    GlobalSettingsStore::ResetInstanceForTesting();
    EXPECT_EQ(Message([] { GlobalSettingsStore::Instance().Load(); }),
              "Missing setting in database: SyncLine");
    // This is the same instance whose load has just failed; it must not count as loaded after
    // reading only part of the settings.
    EXPECT_FALSE(GlobalSettingsStore::Instance().IsLoaded());
}

}  // namespace
}  // namespace Lumivane::GlobalManager

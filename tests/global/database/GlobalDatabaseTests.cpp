#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "global/database/DatabaseKeyConfig.h"
#include "global/database/GlobalDatabase.h"
#include "global/rating/PlayerRatingFormula.h"
#include "global/support/TempDatabase.h"
#include "utilities/database/SqliteConnection.h"
#include "utilities/database/SqliteException.h"

namespace Lumivane::GlobalManager {
namespace {

using Testing::TempDatabaseTest;
using Utilities::Database::SqliteConnection;
using Utilities::Database::SqliteException;
using Utilities::Database::SqliteStatement;

constexpr int kSqliteNotADatabase = 26;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

unsigned Mode(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

std::vector<std::pair<std::string, std::string>> SettingsRows(SqliteConnection& connection) {
    SqliteStatement query = connection.Prepare(R"(SELECT "key", "value" FROM "settings" ORDER BY rowid;)");
    std::vector<std::pair<std::string, std::string>> rows;
    while (query.Step())
        rows.emplace_back(query.ColumnText(0), query.ColumnText(1));
    return rows;
}

int Count(SqliteConnection& connection, const std::string& table) {
    SqliteStatement query = connection.Prepare("SELECT count(*) FROM \"" + table + "\";");
    query.Step();
    return query.ColumnInt(0);
}

// A first launch creates a private folder and file, the three tables with the chart index, and
// exactly the default settings in their seeding order; the file on disk is encrypted.
TEST_F(TempDatabaseTest, FirstLaunchCreatesSchemaAndDefaults) {
    GlobalDatabase& database = OpenDatabase();
    ASSERT_TRUE(database.IsOpen());
    EXPECT_EQ(database.FullPath(), folder_.DatabaseFile());
    EXPECT_EQ(Mode(folder_.Path() / "databases"), 0700u);
    EXPECT_EQ(Mode(folder_.DatabaseFile()), 0600u);

    SqliteStatement schema = database.Connection().Prepare(
        "SELECT type || ' ' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name;");
    std::vector<std::string> objects;
    while (schema.Step())
        objects.push_back(schema.ColumnText(0));
    EXPECT_EQ(objects, (std::vector<std::string>{"table recent_play_data", "table settings",
                                                 "index song_difficulty", "table song_played_data"}));

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Offset", "0"},
        {"EffectVolume", "70"},
        {"SEVolume", "100"},
        {"MusicVolume", "100"},
        {"BGMVolume", "100"},
        {"NoteSpeed", "1"},
        {"UserName", "Guest"},
        {"Language", ""},
        {"FrameRate", "Unlimited"},
        {"GraphicQuality", "High"},
        {"DebugOverlay", "0"},
        {"SyncLine", "1"},
        {"NoteFx", "1"},
        {"LastSelectedDifficulty", "0"},
        {"LastSelectedSong", "-1"},
        {"SongSort", "Difficulty"},
        {"SongSortDescending", "0"},
        {"SelectedCharacter", "-1"},
        {"CharacterHidden", "0"},
        {"AccessToken", ""},
        {"AccessTokenExpiresAt", ""},
        {"TutorialSettled", "0"},
    };
    EXPECT_EQ(SettingsRows(database.Connection()), expected);

    database.Dispose();
    EXPECT_NE(ReadFile(folder_.DatabaseFile()).rfind("SQLite format 3", 0), 0u);
}

// Reopening with the same device's key keeps every stored value and only adds the rows that went
// missing.
TEST_F(TempDatabaseTest, ReopenAddsOnlyMissingSettings) {
    {
        GlobalDatabase first;
        first.Open();
        first.Connection().Execute(R"(UPDATE "settings" SET "value" = '7' WHERE "key" = 'NoteSpeed';)");
        first.Connection().Execute(R"(DELETE FROM "settings" WHERE "key" IN ('UserName', 'SyncLine');)");
        first.SavePlay(1, 2, 900000, 0.9f, 10.0f, 1);
    }
    GlobalDatabase second;
    second.Open();
    const auto rows = SettingsRows(second.Connection());
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(rows[0].first, "Offset");
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(rows[5], Row("NoteSpeed", "7"));
    // The re-added rows come last, with their defaults.
    EXPECT_EQ(rows[20], Row("UserName", "Guest"));
    EXPECT_EQ(rows[21], Row("SyncLine", "1"));
    EXPECT_EQ(second.AllBestRecords().size(), 1u);
}

// Files that cannot be opened with this device's key, or that hold something else (zeros, a byte),
// fail Open with SQLite's "not a database", leave the object closed and the file byte for byte as
// it was.
TEST_F(TempDatabaseTest, UnreadableFilesFailCleanly) {
    const auto write_encrypted_for_other_device = [this] {
        GlobalDatabase::Configure(folder_.Path(), "another-device");
        GlobalDatabase other;
        other.Open();
        other.SavePlay(1, 1, 990000, 1.0f, 12.0f, 3);
        other.Dispose();
        GlobalDatabase::Configure(folder_.Path(), Testing::kTestDeviceId);
    };
    const auto write_garbage = [this] {
        std::filesystem::create_directories(folder_.DatabaseFile().parent_path());
        std::ofstream file(folder_.DatabaseFile(), std::ios::binary);
        for (int i = 0; i < 4096; ++i)
            file.put(static_cast<char>((i * 131 + 7) & 0xFF));
    };
    const auto write = [this](std::string bytes) {
        return [this, bytes] {
            std::filesystem::create_directories(folder_.DatabaseFile().parent_path());
            std::ofstream(folder_.DatabaseFile(), std::ios::binary) << bytes;
        };
    };
    const std::array<std::pair<const char*, std::function<void()>>, 6> cases = {{
        {"encrypted for another device", write_encrypted_for_other_device},
        {"random bytes", write_garbage},
        {"pages of zeros", write(std::string(5 * 4096, '\0'))},
        {"a few zeros", write(std::string(100, '\0'))},
        {"one zero", write(std::string(1, '\0'))},
        {"one letter", write("x")},
    }};
    for (const auto& [name, make_file] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove(folder_.DatabaseFile());
        make_file();
        const std::string before = ReadFile(folder_.DatabaseFile());
        GlobalDatabase database;
        try {
            database.Open();
            ADD_FAILURE() << "Open succeeded";
        } catch (const SqliteException& error) {
            EXPECT_EQ(error.ResultCode(), kSqliteNotADatabase);
        }
        EXPECT_FALSE(database.IsOpen());
        EXPECT_EQ(ReadFile(folder_.DatabaseFile()), before);
    }
}

// The best record follows the rules of a play sequence: a first play creates it, a worse play
// keeps the best score (re-rated at the constant passed now) and the larger accuracy and status,
// an equal score takes the new play's rating, and every play adds its own row.
TEST_F(TempDatabaseTest, SavePlayKeepsTheBestOfEachChart) {
    GlobalDatabase& database = OpenDatabase();
    std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 31} +
                                                std::chrono::hours(1) + std::chrono::minutes(2) +
                                                std::chrono::seconds(3) + std::chrono::microseconds(456789);
    GlobalDatabase::SetClockForTesting([&now] { return now; });

    const auto first = database.SavePlay(7, 2, 900000, 0.95f, 10.0f, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->BestScore, 900000);
    EXPECT_EQ(first->BestAccuracy, 0.95f);
    EXPECT_EQ(first->BestRating, PlayerRatingFormula::ChartRating(900000, 10.0f));
    EXPECT_EQ(first->BestClearStatus, 1);
    EXPECT_EQ(first->LastPlayedTime, "2026-12-31T01:02:03.4567890Z");

    now += std::chrono::nanoseconds(100);
    const auto worse = database.SavePlay(7, 2, 850000, 0.99f, 11.0f, 0);
    ASSERT_TRUE(worse);
    EXPECT_EQ(worse->BestScore, 900000);
    EXPECT_EQ(worse->BestRating, PlayerRatingFormula::ChartRating(900000, 11.0f));
    EXPECT_EQ(worse->BestAccuracy, 0.99f);
    EXPECT_EQ(worse->BestClearStatus, 1);
    EXPECT_EQ(worse->LastPlayedTime, "2026-12-31T01:02:03.4567891Z");

    const auto equal = database.SavePlay(7, 2, 900000, 0.5f, 11.0f, 2);
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->BestRating, PlayerRatingFormula::ChartRating(900000, 11.0f));
    EXPECT_EQ(equal->BestClearStatus, 2);

    EXPECT_EQ(database.AllBestRecords(), std::vector{*equal});
    SqliteStatement plays = database.Connection().Prepare(
        R"(SELECT "song_id", "difficulty_id", "song_score", "song_rating" FROM "recent_play_data" ORDER BY "id";)");
    std::vector<std::int32_t> scores;
    while (plays.Step()) {
        EXPECT_EQ(plays.ColumnInt(0), 7);
        EXPECT_EQ(plays.ColumnInt(1), 2);
        scores.push_back(plays.ColumnInt(2));
    }
    EXPECT_EQ(scores, (std::vector<std::int32_t>{900000, 850000, 900000}));
}

// Accuracy is clamped to 0..1 in both the play row and the best record.
TEST_F(TempDatabaseTest, AccuracyIsClampedWhenWritten) {
    GlobalDatabase& database = OpenDatabase();
    const std::array<std::pair<float, float>, 3> cases = {{{1.2f, 1.0f}, {-0.3f, 0.0f}, {0.5f, 0.5f}}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto [given, stored] = cases[i];
        const auto record = database.SavePlay(static_cast<std::int32_t>(i), 1, 800000, given, 10.0f, 1);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->BestAccuracy, stored) << given;
        SqliteStatement play = database.Connection().Prepare(
            R"(SELECT "song_acc" FROM "recent_play_data" ORDER BY "id" DESC LIMIT 1;)");
        ASSERT_TRUE(play.Step());
        EXPECT_EQ(play.ColumnFloat(0), stored) << given;
    }
}

// A best record that is not written (here a trigger silently skips the insert) makes SavePlay
// return none and rolls the play row back with it.
TEST_F(TempDatabaseTest, UnwrittenBestRecordStoresNoPlay) {
    GlobalDatabase& database = OpenDatabase();
    database.Connection().Execute(
        R"(CREATE TRIGGER skip BEFORE INSERT ON "song_played_data" BEGIN SELECT RAISE(IGNORE); END;)");
    EXPECT_FALSE(database.SavePlay(3, 1, 950000, 0.9f, 10.0f, 1));
    EXPECT_EQ(Count(database.Connection(), "recent_play_data"), 0);
    EXPECT_EQ(Count(database.Connection(), "song_played_data"), 0);
}

// A failure while the play row is written propagates and rolls back the best record written
// before it in the same transaction.
TEST_F(TempDatabaseTest, FailedPlayInsertRollsBackTheBestRecord) {
    GlobalDatabase& database = OpenDatabase();
    ASSERT_TRUE(database.SavePlay(3, 1, 900000, 0.9f, 10.0f, 1));
    database.Connection().Execute(
        R"(CREATE TRIGGER fail BEFORE INSERT ON "recent_play_data" BEGIN SELECT RAISE(ABORT, 'disk says no'); END;)");
    EXPECT_THROW(database.SavePlay(3, 1, 990000, 1.0f, 10.0f, 3), SqliteException);
    const auto records = database.AllBestRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].BestScore, 900000);
    EXPECT_EQ(Count(database.Connection(), "recent_play_data"), 1);
    // The connection is usable again: no transaction was left open.
    database.Connection().Execute("DROP TRIGGER fail;");
    EXPECT_TRUE(database.SavePlay(3, 1, 990000, 1.0f, 10.0f, 3));
}

// Reconcile rewrites exactly the records whose chart constant changed, and nothing when the table
// of constants is unchanged; charts the lookup does not know are left alone.
TEST_F(TempDatabaseTest, ReconcileRewritesOnlyChangedCharts) {
    GlobalDatabase& database = OpenDatabase();
    database.SavePlay(1, 1, 980000, 1.0f, 10.0f, 1);
    database.SavePlay(1, 2, 600000, 1.0f, 12.0f, 1);  // Rated 0 at any constant.
    database.SavePlay(2, 1, 990000, 1.0f, 11.0f, 1);
    database.SavePlay(3, 1, 990000, 1.0f, 9.0f, 1);

    std::map<std::pair<int, int>, float> constants = {{{1, 1}, 10.0f}, {{1, 2}, 12.0f}, {{2, 1}, 11.0f}};
    const auto lookup = [&constants](std::int32_t song, std::int32_t difficulty) -> std::optional<float> {
        const auto found = constants.find({song, difficulty});
        return found != constants.end() ? std::optional(found->second) : std::nullopt;
    };
    EXPECT_EQ(database.ReconcileBestRatings(lookup), 0);

    constants[{1, 1}] = 10.5f;
    constants[{1, 2}] = 13.0f;
    EXPECT_EQ(database.ReconcileBestRatings(lookup), 1);
    for (const auto& record : database.AllBestRecords()) {
        if (record.SongId == 1 && record.DifficultyId == 1) {
            EXPECT_EQ(record.BestRating, PlayerRatingFormula::ChartRating(980000, 10.5f));
        }
        if (record.SongId == 3) {
            EXPECT_EQ(record.BestRating, PlayerRatingFormula::ChartRating(990000, 9.0f));
        }
    }
}

// The rating queries order by rating and by insertion; play time texts do not matter.
TEST_F(TempDatabaseTest, RatingQueriesOrderAndLimit) {
    GlobalDatabase& database = OpenDatabase();
    // The clock runs backwards, so time order and insertion order disagree.
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(1'000'000));
    GlobalDatabase::SetClockForTesting([&now] { return now -= std::chrono::seconds(1); });
    std::vector<float> inserted;
    for (int i = 0; i < 25; ++i) {
        const int score = 900000 + i * 3000;  // Song i: each play's rating differs.
        database.SavePlay(i, 1, score, 1.0f, 10.0f, 1);
        inserted.push_back(PlayerRatingFormula::ChartRating(score, 10.0f));
    }
    const std::vector<float> recent(inserted.rbegin(), inserted.rbegin() + 20);
    EXPECT_EQ(database.RecentPlayRatings(20), recent);
    EXPECT_EQ(database.TopBestRatings(3), (std::vector<float>{inserted[24], inserted[23], inserted[22]}));
    EXPECT_EQ(database.TopBestRatings(100).size(), 25u);
}

// Dispose closes once; afterwards only IsOpen and Connection answer, and Connection says why.
TEST_F(TempDatabaseTest, DisposedDatabaseRefusesWork) {
    GlobalDatabase& database = OpenDatabase();
    database.Dispose();
    database.Dispose();
    EXPECT_FALSE(database.IsOpen());
    try {
        database.Connection();
        ADD_FAILURE() << "Connection answered";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Database not initialized.");
    }
    EXPECT_THROW(database.Open(), Engine::ObjectDisposedException);
    EXPECT_THROW(database.SavePlay(1, 1, 1, 1.0f, 1.0f, 1), Engine::ObjectDisposedException);
    EXPECT_THROW(database.TopBestRatings(1), Engine::ObjectDisposedException);
    EXPECT_THROW(database.RecentPlayRatings(1), Engine::ObjectDisposedException);
    EXPECT_THROW(database.AllBestRecords(), Engine::ObjectDisposedException);
    EXPECT_THROW(database.ReconcileBestRatings([](auto, auto) { return std::optional(1.0f); }),
                 Engine::ObjectDisposedException);
}

// The key routine matches a vector computed independently (Python's hashlib):
// pbkdf2_hmac('sha512', md5(prefix + id), md5(id + suffix), 1000, 32), upper-case hex.
TEST(DatabaseKeyTest, MatchesKnownAnswer) {
    const std::string prefix = "Prefix-14bytes";
    const std::string suffix = "Suffix-10b";
    const DatabaseKeyMaterial material{
        std::span(reinterpret_cast<const unsigned char*>(prefix.data()), prefix.size()),
        std::span(reinterpret_cast<const unsigned char*>(suffix.data()), suffix.size()), 1000};
    EXPECT_EQ(GlobalDatabase::DerivePassphrase("test-device-42", material),
              "28F50ABA1497EA72B716AFE2AD93057A40AABAF79132CD24C68606B1B9242A3D");

    const std::string built = GlobalDatabase::DerivePassphrase("test-device-42");
    EXPECT_EQ(built.size(), 64u);
    EXPECT_EQ(built.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(built, GlobalDatabase::DerivePassphrase("test-device-42"));
    EXPECT_NE(built, GlobalDatabase::DerivePassphrase("test-device-43"));
}

// Opening, saving, reconciling and disposing log their progress but never the passphrase or the
// key material, in any spelling.
TEST_F(TempDatabaseTest, LogHoldsNoSecret) {
    Engine::Log::ScopedCapture capture;
    GlobalDatabase& database = OpenDatabase();
    database.SavePlay(1, 1, 990000, 1.0f, 12.0f, 3);
    database.ReconcileBestRatings([](auto, auto) { return std::optional(13.0f); });
    database.Dispose();
    {
        GlobalDatabase::Configure(folder_.Path(), "wrong-device");
        GlobalDatabase wrong;
        EXPECT_THROW(wrong.Open(), SqliteException);
    }

    const auto text_of = [](const auto& bytes) { return std::string(bytes.begin(), bytes.end()); };
    std::string passphrase = GlobalDatabase::DerivePassphrase(Testing::kTestDeviceId);
    std::string lower = passphrase;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::vector<std::string> secrets = {
        passphrase, lower, GlobalDatabase::DerivePassphrase("wrong-device"),
        text_of(DatabaseKeyConfig::kPrefix), text_of(DatabaseKeyConfig::kSuffix)};
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Database Connected!"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Path:" + folder_.DatabaseFile().string()));
    for (const Engine::LogEntry& entry : capture.Entries()) {
        for (const std::string& secret : secrets)
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace Lumivane::GlobalManager

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "global/database/GlobalDatabase.h"
#include "global/support/TempDatabase.h"

namespace Lumivane::GlobalManager {
namespace {

using Testing::TempDatabaseTest;
using Utilities::Database::SqliteStatement;

constexpr std::int32_t kReady = -1;

// How many kills to run: LUMIVANE_DATABASE_KILLS when set (for long runs by hand), else 50.
int KillCount() {
    const char* text = std::getenv("LUMIVANE_DATABASE_KILLS");
    return text != nullptr ? std::max(1, std::atoi(text)) : 50;
}

// The child: opens the database, says it is ready, then saves plays of song `round` with scores
// 0, 1, 2, ... and reports each score once its save has returned. It only ends by the kill.
[[noreturn]] void SaveUntilKilled(int report_fd, std::int32_t round) {
    Engine::Log::SetQuiet(true);
    GlobalDatabase database;
    database.Open();
    ::write(report_fd, &kReady, sizeof kReady);
    for (std::int32_t score = 0;; ++score) {
        if (database.SavePlay(round, 1, score, 1.0f, 10.0f, 1))
            ::write(report_fd, &score, sizeof score);
    }
}

std::vector<std::int32_t> ReadReports(int fd) {
    std::vector<std::int32_t> reports;
    std::int32_t value = 0;
    while (::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        reports.push_back(value);
    return reports;
}

// A process saving plays in a loop is killed with SIGKILL at random moments. After every kill the
// file opens, passes the integrity check and holds every play whose save had returned, each with
// its chart's best record.
TEST_F(TempDatabaseTest, SurvivesKillsAtRandomMoments) {
    // Every round opens the database twice; its progress lines would drown the output.
    struct QuietLog {
        QuietLog() { Engine::Log::SetQuiet(true); }
        ~QuietLog() { Engine::Log::SetQuiet(false); }
    } quiet;
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    const int kills = KillCount();
    std::size_t saved_plays = 0;
    for (std::int32_t round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveUntilKilled(fds[1], round);
        }
        ::close(fds[1]);
        std::int32_t first = 0;
        ASSERT_EQ(::read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "child died";
        ASSERT_EQ(first, kReady);
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own in round " << round;
        const std::vector<std::int32_t> returned = ReadReports(fds[0]);
        ::close(fds[0]);

        GlobalDatabase database;
        database.Open();
        SqliteStatement check = database.Connection().Prepare("PRAGMA integrity_check;");
        ASSERT_TRUE(check.Step());
        ASSERT_EQ(check.ColumnText(0), "ok") << "round " << round;

        SqliteStatement plays = database.Connection().Prepare(
            R"(SELECT "song_score" FROM "recent_play_data" WHERE "song_id" = ? ORDER BY "song_score";)");
        plays.Bind(1, round);
        std::vector<std::int32_t> stored;
        while (plays.Step())
            stored.push_back(plays.ColumnInt(0));
        // The stored plays are the returned ones plus at most the one whose commit the kill beat
        // the report of.
        ASSERT_GE(stored.size(), returned.size()) << "round " << round;
        ASSERT_LE(stored.size(), returned.size() + 1) << "round " << round;
        ASSERT_TRUE(std::equal(returned.begin(), returned.end(), stored.begin())) << "round " << round;
        if (!stored.empty()) {
            SqliteStatement best = database.Connection().Prepare(
                R"(SELECT "best_song_score" FROM "song_played_data" WHERE "song_id" = ?;)");
            best.Bind(1, round);
            ASSERT_TRUE(best.Step()) << "a play without its best record in round " << round;
            EXPECT_EQ(best.ColumnInt(0), stored.back());
        }
        saved_plays += returned.size();
    }
    RecordProperty("kills", kills);
    RecordProperty("plays_returned", static_cast<int>(saved_plays));
}

}  // namespace
}  // namespace Lumivane::GlobalManager

#include <gtest/gtest.h>

#include <chrono>

#include "global/records/GlobalSongRecords.h"
#include "global/support/TempDatabase.h"

namespace Lumivane::GlobalManager {
namespace {

class GlobalSongRecordsTest : public Testing::TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        GlobalSongRecords::ResetInstanceForTesting();
    }
    void TearDown() override {
        GlobalSongRecords::ResetInstanceForTesting();
        TempDatabaseTest::TearDown();
    }
};

// Nothing is found before the cache is loaded; a load picks up every stored record.
TEST_F(GlobalSongRecordsTest, FindNeedsTheLoad) {
    GlobalDatabase& database = OpenDatabase();
    database.SavePlay(5, 2, 950000, 0.9f, 10.0f, 1);
    GlobalSongRecords& records = GlobalSongRecords::Instance();
    EXPECT_FALSE(records.Find(5, 2));
    records.Load();
    EXPECT_TRUE(records.IsLoaded());
    ASSERT_TRUE(records.Find(5, 2));
    EXPECT_EQ(records.Find(5, 2)->BestScore, 950000);
    EXPECT_FALSE(records.Find(5, 3));
}

// Saved plays show at once: a first play its record, a worse one the kept best score with the new
// last-played time.
TEST_F(GlobalSongRecordsTest, SavePlayUpdatesTheCache) {
    OpenDatabase();
    auto now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    GlobalDatabase::SetClockForTesting([&now] { return now += std::chrono::seconds(1); });
    GlobalSongRecords& records = GlobalSongRecords::Instance();
    ASSERT_TRUE(records.SavePlay(5, 2, 900000, 0.95f, 10.0f, 1));
    const auto first = records.Find(5, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->BestScore, 900000);

    ASSERT_TRUE(records.SavePlay(5, 2, 850000, 0.90f, 10.0f, 0));
    const auto second = records.Find(5, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->BestScore, 900000);
    EXPECT_NE(second->LastPlayedTime, first->LastPlayedTime);
}

// A save whose best record is not written returns false and keeps the cached record.
TEST_F(GlobalSongRecordsTest, UnwrittenSaveKeepsTheCache) {
    GlobalDatabase& database = OpenDatabase();
    GlobalSongRecords& records = GlobalSongRecords::Instance();
    ASSERT_TRUE(records.SavePlay(5, 2, 900000, 0.95f, 10.0f, 1));
    database.Connection().Execute(
        R"(CREATE TRIGGER skip BEFORE INSERT ON "song_played_data" BEGIN SELECT RAISE(IGNORE); END;)");
    EXPECT_FALSE(records.SavePlay(5, 2, 990000, 1.0f, 10.0f, 3));
    ASSERT_TRUE(records.Find(5, 2));
    EXPECT_EQ(records.Find(5, 2)->BestScore, 900000);
}

}  // namespace
}  // namespace Lumivane::GlobalManager

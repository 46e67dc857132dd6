#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "global/player_rating/GlobalPlayerRating.h"
#include "global/rating/PlayerRatingFormula.h"
#include "global/support/TempDatabase.h"

namespace Lumivane::GlobalManager {
namespace {

class GlobalPlayerRatingTest : public Testing::TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        GlobalPlayerRating::ResetStatics();
        GlobalPlayerRating::AddRatingChanged([this](float rating) { raised_.push_back(rating); });
    }
    void TearDown() override {
        GlobalPlayerRating::ResetStatics();
        TempDatabaseTest::TearDown();
    }

    std::vector<float> raised_;
};

// Without an open database nothing is computed and nothing is raised.
TEST_F(GlobalPlayerRatingTest, NothingWithoutDatabase) {
    GlobalPlayerRating::Recompute();
    GlobalPlayerRating::ReconcileAndRecompute([](auto, auto) { return std::optional(1.0f); });
    EXPECT_FALSE(GlobalPlayerRating::HasRating());
    EXPECT_TRUE(raised_.empty());
}

// The first recompute of a run raises the rating with a change of 0; an unchanged one raises
// nothing; a real change reports the difference of the two-decimal values.
TEST_F(GlobalPlayerRatingTest, RecomputeRaisesChangesOnly) {
    GlobalDatabase& database = OpenDatabase();
    database.SavePlay(1, 1, 985000, 1.0f, 10.5f, 1);  // Rated 12.
    GlobalPlayerRating::Recompute();
    EXPECT_TRUE(GlobalPlayerRating::HasRating());
    EXPECT_NEAR(GlobalPlayerRating::Rating(), 0.96f, 1e-6f);
    EXPECT_EQ(GlobalPlayerRating::LastDelta(), 0.0f);
    EXPECT_EQ(raised_.size(), 1u);

    GlobalPlayerRating::Recompute();
    EXPECT_EQ(GlobalPlayerRating::LastDelta(), 0.0f);
    EXPECT_EQ(raised_.size(), 1u);

    database.SavePlay(2, 1, 995000, 1.0f, 12.0f, 3);  // Rated 14.5.
    const float expected =
        PlayerRatingFormula::PlayerRating(std::vector<float>{14.5f, 12.0f}, std::vector<float>{14.5f, 12.0f});
    GlobalPlayerRating::Recompute();
    EXPECT_EQ(GlobalPlayerRating::Rating(), expected);
    EXPECT_EQ(GlobalPlayerRating::LastDelta(),
              PlayerRatingFormula::FloorTo2(expected) - PlayerRatingFormula::FloorTo2(0.96f));
    ASSERT_EQ(raised_.size(), 2u);
    EXPECT_EQ(raised_[1], expected);
    EXPECT_EQ(GlobalPlayerRating::Tier(), RatingTier::Blue);
}

// A recompute that fails (here the database is disposed under it) is logged, keeps the rating and
// clears the change of the play before, so the result screen never shows a stale change.
TEST_F(GlobalPlayerRatingTest, FailedRecomputeClearsTheLastDelta) {
    GlobalDatabase& database = OpenDatabase();
    database.SavePlay(1, 1, 985000, 1.0f, 10.5f, 1);
    GlobalPlayerRating::Recompute();
    database.SavePlay(2, 1, 985000, 1.0f, 10.5f, 1);
    GlobalPlayerRating::Recompute();
    ASSERT_NE(GlobalPlayerRating::LastDelta(), 0.0f);
    const float rating = GlobalPlayerRating::Rating();

    database.Connection().Execute(R"(DROP TABLE "recent_play_data";)");
    Engine::Log::ScopedCapture capture;
    GlobalPlayerRating::Recompute();
    EXPECT_EQ(GlobalPlayerRating::LastDelta(), 0.0f);
    EXPECT_EQ(GlobalPlayerRating::Rating(), rating);
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, Engine::LogLevel::Exception);

    database.Dispose();
    GlobalPlayerRating::Recompute();
    EXPECT_EQ(GlobalPlayerRating::LastDelta(), 0.0f);
}

// Reconcile logs how many best ratings it rewrote and recomputes with them; a failing lookup is
// logged and the recompute still runs.
TEST_F(GlobalPlayerRatingTest, ReconcileThenRecompute) {
    GlobalDatabase& database = OpenDatabase();
    database.SavePlay(1, 1, 985000, 1.0f, 10.5f, 1);
    database.SavePlay(2, 1, 985000, 1.0f, 10.5f, 1);
    Engine::Log::ScopedCapture capture;
    GlobalPlayerRating::ReconcileAndRecompute([](std::int32_t song, std::int32_t) -> std::optional<float> {
        return song == 1 ? std::optional(11.5f) : std::nullopt;
    });
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info,
                                 "Reconciled 1 best-score ratings against the current chart constants."));
    EXPECT_EQ(GlobalPlayerRating::Rating(),
              PlayerRatingFormula::PlayerRating(std::vector<float>{13.0f, 12.0f},
                                                std::vector<float>{12.0f, 12.0f}));

    capture.Clear();
    GlobalPlayerRating::ReconcileAndRecompute([](auto, auto) -> std::optional<float> {
        throw Engine::InvalidOperationException("Level metadata is not initialized.");
    });
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Exception, "Level metadata is not initialized."));
    EXPECT_EQ(raised_.size(), 1u);
}

}  // namespace
}  // namespace Lumivane::GlobalManager

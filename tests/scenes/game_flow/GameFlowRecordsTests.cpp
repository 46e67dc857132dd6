// The two records of a play: the selection's tutorial form and difficulty label, and the result's
// clamps and best-record arithmetic.

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "scenes/game_flow/GameplayResult.h"
#include "scenes/game_flow/SongSelection.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

using Difficulty = SongSelection::LevelDifficulty;

// A tutorial selection has no song id, constant or best record; none fails with "tutorial".
TEST(SongSelectionTest, FromTutorial) {
    try {
        SongSelection::FromTutorial(nullptr, "Main Scene");
        ADD_FAILURE() << "no exception";
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "tutorial");
    }
    auto tutorial = std::make_shared<SongSelection::TutorialMetadataRoot>();
    tutorial->Title = "Tutorial";
    tutorial->LevelDifficulty = Difficulty::Illusion;
    const auto selection = SongSelection::FromTutorial(tutorial, "Main Scene");
    EXPECT_EQ(selection->SongId, -1);
    EXPECT_EQ(selection->LevelConstant, 0.0f);
    EXPECT_EQ(selection->BestScore, 0);
    EXPECT_EQ(selection->BestAccuracy, 0.0f);
    EXPECT_TRUE(selection->IsTutorial());
    EXPECT_EQ(selection->NextScene, "Main Scene");
}

// The label is the enum name and the shown level, without trailing blanks.
TEST(SongSelectionTest, DifficultyLabel) {
    for (const auto& [shown, label] :
         {std::pair{"12", "Veritas 12"}, std::pair{"", "Veritas"}, std::pair{" ", "Veritas"}}) {
        const SongSelection selection(1, Difficulty::Veritas, shown, "", "", "", "", "", "", 0.0f, 0, 0.0f,
                                      nullptr, "Result Scene");
        EXPECT_EQ(selection.DifficultyLabel(), label);
    }
}

// Accuracies are clamped, a missing timeline and offset range floored, and the best record taken
// from the larger of the two.
TEST(GameplayResultTest, ClampsAndBestRecord) {
    const GameplayResult clamped(940000, -0.2f, 10, 1, 0, 0, 0, {}, -5, 0, 950000, 1.3f, false);
    EXPECT_EQ(clamped.Accuracy, 0.0f);
    EXPECT_EQ(clamped.PreviousBestAccuracy, 1.0f);
    EXPECT_TRUE(clamped.Judgements.empty());
    EXPECT_EQ(clamped.TimelineLength, 0);
    EXPECT_EQ(clamped.OffsetRange, 1);
    EXPECT_EQ(clamped.NewBest(), 950000);
    EXPECT_EQ(clamped.Improvement(), 0);

    const GameplayResult better(960000, 0.9f, 10, 1, 0, 1, 0, {}, 1000, 150, 950000, 0.9f, false);
    EXPECT_EQ(better.NewBest(), 960000);
    EXPECT_EQ(better.Improvement(), 10000);
    EXPECT_EQ(better.NewBestAccuracy(), 0.9f);
    EXPECT_EQ(better.Status(), GameplayResultStatus::FullCombo);
    EXPECT_EQ(GameplayResult(0, 0.0f, 0, 0, 0, 0, 0, {}, 0, 0, 0, 0.0f, true).Status(),
              GameplayResultStatus::Failed);
}

}  // namespace
}  // namespace Lumivane::Scenes::GameFlow

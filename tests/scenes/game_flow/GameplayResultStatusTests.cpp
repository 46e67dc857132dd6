// The kind of clear, tested in the rule's order: failed first, then errors, then imperfect hits.

#include <gtest/gtest.h>

#include "scenes/game_flow/GameplayResultStatus.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

TEST(GameplayResultStatusTest, RuleOrder) {
    struct Case {
        bool failed;
        int error;
        int erratic;
        int astray;
        GameplayResultStatus status;
    };
    const Case cases[] = {
        {true, 0, 0, 0, GameplayResultStatus::Failed},      {false, 1, 3, 0, GameplayResultStatus::Clear},
        {false, 0, 0, 1, GameplayResultStatus::FullCombo},  {false, 0, 2, 0, GameplayResultStatus::FullCombo},
        {false, 0, 0, 0, GameplayResultStatus::AllPrecise},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusOf(c.failed, c.error, c.erratic, c.astray), c.status) << ToString(c.status);
    }
    EXPECT_EQ(ToString(GameplayResultStatus::FullCombo), "FullCombo");
}

}  // namespace
}  // namespace Lumivane::Scenes::GameFlow

// Counting, breaking and restoring the combo, with the change events each step raises.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "gameplay/combo/ComboService.h"

namespace Lumivane::Gameplay::Combo {
namespace {

using Judgement::JudgeTypes;

class ComboServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::SceneRegistry::Register("Tests/Combo.scene", [](Engine::Scene) {});
        app_.Start("Combo");
        combo_ = &Engine::GameObject::Create("Combo").AddComponent<ComboService>();
        combo_->AddComboChanged([this](int combo) { events_.push_back(combo); });
    }

    Engine::NullPlatform platform_;
    Engine::Application app_{platform_, Engine::ApplicationOptions{1.0 / 60.0}};
    ComboService* combo_ = nullptr;
    std::vector<int> events_;
};

// Three hits count to 3; an Error drops to 0 with one event and keeps the maximum; an Error at 0
// and UnJudged change nothing.
TEST_F(ComboServiceTest, HitsCountAndMissesBreak) {
    combo_->Register(JudgeTypes::Precise);
    combo_->Register(JudgeTypes::Erratic);
    combo_->Register(JudgeTypes::Astray);
    EXPECT_EQ(combo_->Combo(), 3);
    EXPECT_EQ(combo_->MaxCombo(), 3);
    combo_->Register(JudgeTypes::Error);
    combo_->Register(JudgeTypes::Error);
    combo_->Register(JudgeTypes::UnJudged);
    EXPECT_EQ(combo_->Combo(), 0);
    EXPECT_EQ(combo_->MaxCombo(), 3);
    EXPECT_EQ(events_, (std::vector<int>{1, 2, 3, 0}));
}

// Restore sets both counts, lowering the maximum too; restoring the current count raises no event.
TEST_F(ComboServiceTest, RestoreSetsCountAndMaximum) {
    combo_->SetCombo(40);
    combo_->SetMaxCombo(40);
    combo_->Restore(12);
    EXPECT_EQ(combo_->Combo(), 12);
    EXPECT_EQ(combo_->MaxCombo(), 12);
    EXPECT_EQ(events_, (std::vector<int>{12}));

    events_.clear();
    combo_->SetCombo(0);
    combo_->SetMaxCombo(7);
    combo_->Restore(0);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(combo_->MaxCombo(), 0);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Combo

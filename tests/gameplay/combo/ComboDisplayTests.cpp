// What the combo label shows and how it punches.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/combo/ComboService.h"

namespace Lumivane::Gameplay::Combo {
namespace {

using Judgement::JudgeTypes;

class ComboDisplayTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::Canvas& canvas = MakeCanvas("Gameplay Canvas");
        label_ = &MakeRect("Combo", canvas.GetTransform(), {0, 0}, {300, 100})
                      .GetGameObject()
                      .AddComponent<Engine::Label>();
        label_->SetText("placeholder");
        combo_ = &Engine::GameObject::Create("Combo").AddComponent<ComboService>();
        combo_->SetComboText(label_);
        Frames(1);
    }
    float Scale() const { return label_->GetTransform().LocalScale().x; }

    Engine::Label* label_ = nullptr;
    ComboService* combo_ = nullptr;
};

// The count shows at once; a rise punches the label from 1.05 back to 1 over 0.12 s (quad out),
// ending at exactly 1; a miss shows 0 without a punch.
TEST_F(ComboDisplayTest, RisesPunchAndMissesDoNot) {
    EXPECT_EQ(label_->Text(), "0");
    combo_->Register(JudgeTypes::Precise);
    combo_->Register(JudgeTypes::Erratic);
    EXPECT_EQ(label_->Text(), "2");
    Frames(1);
    const float t = (1.0f / 60.0f) / 0.12f;
    const float first = 1.0f + 0.05f * (1.0f - (1.0f - (1.0f - t) * (1.0f - t)));
    EXPECT_NEAR(Scale(), first, 1e-4f);
    Frames(3);
    // A second punch starts again from the top.
    combo_->Register(JudgeTypes::Astray);
    Frames(1);
    EXPECT_NEAR(Scale(), first, 1e-4f);
    Frames(7);
    EXPECT_EQ(Scale(), 1.0f);

    combo_->Register(JudgeTypes::Error);
    EXPECT_EQ(label_->Text(), "0");
    Frames(1);
    EXPECT_EQ(Scale(), 1.0f);
    combo_->Restore(12);
    EXPECT_EQ(label_->Text(), "12");
}

}  // namespace
}  // namespace Lumivane::Gameplay::Combo

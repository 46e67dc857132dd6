// What the score, accuracy and health displays show while their tweens run.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/score/ScoreService.h"

namespace Lumivane::Gameplay::Score {
namespace {

using Judgement::JudgeTypes;

class ScoreDisplayTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::Canvas& canvas = MakeCanvas("Gameplay Canvas");
        score_text_ = &MakeRect("Score", canvas.GetTransform(), {0, 0}, {300, 60})
                           .GetGameObject()
                           .AddComponent<Engine::Label>();
        acc_text_ = &MakeRect("Accuracy", canvas.GetTransform(), {0, -60}, {300, 60})
                         .GetGameObject()
                         .AddComponent<Engine::Label>();
        slider_ = &MakeRect("Health", canvas.GetTransform(), {0, -120}, {300, 20})
                       .GetGameObject()
                       .AddComponent<Engine::Slider>();
        service_ = &Engine::GameObject::Create("Score").AddComponent<ScoreService>();
        service_->SetScoreText(score_text_);
        service_->SetAccText(acc_text_);
        service_->SetHealthSlider(slider_);
        service_->SetTotal(4);
        Frames(1);
    }
    void Record(JudgeTypes grade, int offset_ms = 0) {
        service_->RecordJudgement(grade, 1000, offset_ms, JudgementNoteType::Tap);
    }

    Engine::Label* score_text_ = nullptr;
    Engine::Label* acc_text_ = nullptr;
    Engine::Slider* slider_ = nullptr;
    ScoreService* service_ = nullptr;
};

// At start the displays show the current figures; a judgement eases score and accuracy (cubic in,
// 0.2 s) towards their new values and lands on them exactly.
TEST_F(ScoreDisplayTest, ScoreAndAccuracyEaseToTheirNewValues) {
    EXPECT_EQ(score_text_->Text(), "0000000");
    EXPECT_EQ(acc_text_->Text(), "0.00%");
    EXPECT_FLOAT_EQ(slider_->Value(), 1.0f);

    Record(JudgeTypes::Precise);
    EXPECT_EQ(score_text_->Text(), "0000000");  // shown from the next frame on
    Frames(6);                                  // half way: 0.5³ of the way
    EXPECT_NEAR(service_->DisplayedScore(), 250000.0f * 0.125f, 1.0f);
    EXPECT_NEAR(service_->DisplayedAccuracy(), 0.125f, 1e-4f);
    EXPECT_EQ(score_text_->Text(), "0031250");
    EXPECT_EQ(acc_text_->Text(), "12.50%");
    Frames(6);
    EXPECT_EQ(score_text_->Text(), "0250000");
    EXPECT_EQ(acc_text_->Text(), "100.00%");

    // A second judgement tweens from the score before it, not from what is shown.
    Record(JudgeTypes::Erratic, 60);
    Frames(12);
    EXPECT_EQ(score_text_->Text(), "0375000");
    EXPECT_EQ(service_->DisplayedScore(), 375000.0f);
}

// The health bar eases (quad out, 1 s) to the new health and then stays there.
TEST_F(ScoreDisplayTest, HealthBarEasesOut) {
    Record(JudgeTypes::Error);
    Frames(30);
    EXPECT_NEAR(slider_->Value(), 1.0f - 0.08f * 0.75f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(slider_->Value(), 0.92f);
    Frames(10);
    EXPECT_FLOAT_EQ(slider_->Value(), 0.92f);
}

// Without labels or bar the figures count as before and nothing is shown.
TEST_F(ScoreDisplayTest, MissingDisplaysAreSkipped) {
    service_->SetScoreText(nullptr);
    service_->SetAccText(nullptr);
    service_->SetHealthSlider(nullptr);
    Record(JudgeTypes::Error);
    Frames(20);
    EXPECT_EQ(service_->Score(), 0);
    EXPECT_FLOAT_EQ(service_->Health(), 0.92f);
    EXPECT_FLOAT_EQ(slider_->Value(), 1.0f);
    EXPECT_EQ(score_text_->Text(), "0000000");
}

}  // namespace
}  // namespace Lumivane::Gameplay::Score

/*
 * Checks that the HUD built by HudSceneData::Populate shows what the score, combo and metadata
 * services hold. The fixture creates a canvas and the services, passes them to Populate and runs a
 * frame. The tests then change the services, let more frames pass and read the labels, the health
 * slider and the title marquee back by object name.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/combo/ComboService.h"
#include "gameplay/hud/MetadataService.h"
#include "gameplay/score/ScoreService.h"
#include "gameplay/utility/HorizontalMarquee.h"
#include "scenes/gameplay_scene/HudSceneData.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

using Gameplay::Judgement::JudgeTypes;

class HudSceneDataTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = &MakeCanvas("Gameplay Canvas", 0, true);
        Engine::GameObject& services = Engine::GameObject::Create("Gameplay Services");
        score_ = &services.AddComponent<Gameplay::Score::ScoreService>();
        combo_ = &services.AddComponent<Gameplay::Combo::ComboService>();
        metadata_ = &services.AddComponent<Gameplay::Hud::MetadataService>();
        HudSceneData::Populate(canvas_->GetTransform(), *score_, *combo_, *metadata_);
        Frames(1);
    }
    // Returns the first T under the canvas whose object has the given name. The type matters as
    // much as the name: the title object carries both a Label and a HorizontalMarquee.
    template <class T>
    T& Find(std::string_view name) const {
        for (T* component : canvas_->GetGameObject().GetComponentsInChildren<T>(true))
            if (component->GetGameObject().Name() == name)
                return *component;
        // There is no null to hand back through a reference, so a missing widget throws and fails
        // the test with its name.
        throw std::runtime_error("no " + std::string(name));
    }

    Engine::Canvas* canvas_ = nullptr;
    Gameplay::Score::ScoreService* score_ = nullptr;
    Gameplay::Combo::ComboService* combo_ = nullptr;
    Gameplay::Hud::MetadataService* metadata_ = nullptr;
};

// The HUD starts at a zero score, full health and no combo, and follows the services: the
// judgements of a play of 2 notes, and the song info.
TEST_F(HudSceneDataTest, LabelsFollowTheServices) {
    EXPECT_EQ(Find<Engine::Label>(HudSceneData::kScoreName).Text(), "0000000");
    EXPECT_EQ(Find<Engine::Label>(HudSceneData::kAccuracyName).Text(), "0.00%");
    EXPECT_EQ(Find<Engine::Slider>(HudSceneData::kHealthName).Value(), 1.0f);
    EXPECT_EQ(Find<Engine::Label>(HudSceneData::kComboName).Text(), "0");

    // The total sets what one note is worth: with 2 notes, one Precise and one Error give half of
    // everything, 500000 points and 50.00%.
    score_->SetTotal(2);
    // Error comes last, so the combo has to read 0 again after the Precise.
    for (JudgeTypes grade : {JudgeTypes::Precise, JudgeTypes::Error}) {
        combo_->Register(grade);
        score_->RecordJudgement(grade, 1000, 0, Gameplay::Score::JudgementNoteType::Tap);
    }
    metadata_->SetTexts("Lumen Drift", "Reality 7");
    // The labels are read only after a run of frames, so the checks see the values the HUD settles
    // on.
    Frames(60);
    EXPECT_EQ(Find<Engine::Label>(HudSceneData::kScoreName).Text(), "0500000");
    EXPECT_EQ(Find<Engine::Label>(HudSceneData::kAccuracyName).Text(), "50.00%");
    // The two judgements together take 0.08 from the full 1.0. The float comparison forgives
    // rounding in the last bits.
    EXPECT_FLOAT_EQ(Find<Engine::Slider>(HudSceneData::kHealthName).Value(), 0.92f);
    EXPECT_EQ(Find<Engine::Label>(HudSceneData::kComboName).Text(), "0");
    EXPECT_EQ(Find<Engine::Label>(HudSceneData::kTitleName).Text(), "Lumen Drift");
    EXPECT_EQ(Find<Engine::Label>(HudSceneData::kDifficultyName).Text(), "Reality 7");
}

// A title that fits stays still; one too long for its viewport scrolls.
TEST_F(HudSceneDataTest, LongTitlesScroll) {
    auto& marquee = Find<Utility::HorizontalMarquee>(HudSceneData::kTitleName);
    metadata_->SetTexts("Lumen Drift", "");
    Frames(2);
    EXPECT_EQ(marquee.CurrentPhase(), Utility::HorizontalMarquee::Phase::Idle);
    // The same marquee gets the long title after the short one, so it must measure again and leave
    // Idle when its text changes.
    metadata_->SetTexts("星之海 · 星の海 — the sea of stars, sung once more before the morning comes", "");
    Frames(2);
    // After two frames the marquee is still in the pause before it moves, so the positive overflow
    // below is what shows that the text is too wide.
    EXPECT_EQ(marquee.CurrentPhase(), Utility::HorizontalMarquee::Phase::StartPause);
    EXPECT_GT(marquee.Overflow(), 0.0f);
}

}  // namespace
}  // namespace Lumivane::Scenes::GameplayScene

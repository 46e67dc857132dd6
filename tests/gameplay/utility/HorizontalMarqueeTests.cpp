#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/utility/HorizontalMarquee.h"

namespace Lumivane::Utility {
namespace {

using Phase = HorizontalMarquee::Phase;

class HorizontalMarqueeTest : public Engine::Testing::UiTest {
  protected:
    // A title label in a viewport `overflow` pixels narrower than the text; the marquee is added
    // last, as the scene data does.
    HorizontalMarquee& Make(float overflow, float scroll_speed = 40.0f, bool centre = false) {
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        viewport_ = &MakeRect("Viewport", canvas.GetTransform(), {0, 0}, {100, 60});
        label_rect_ = &MakeRect("Title", *viewport_, {10, 0}, {100, 60});
        label_ = &label_rect_->GetGameObject().AddComponent<Engine::Label>();
        label_->SetWrapping(false);
        label_->SetText("A rather long song title");
        viewport_->SetSizeDelta({label_->PreferredWidth() - overflow, 60});
        HorizontalMarquee& marquee = label_rect_->GetGameObject().AddComponent<HorizontalMarquee>();
        marquee.SetScrollSpeed(scroll_speed);
        marquee.SetCenterWhenShort(centre);
        return marquee;
    }
    float X() const { return label_rect_->AnchoredPosition().x; }

    Engine::RectTransform* viewport_ = nullptr;
    Engine::RectTransform* label_rect_ = nullptr;
    Engine::Label* label_ = nullptr;
};

// 40 pixels too wide at 40 px/s: 0.5 s pause, 1 s scroll, 1 s pause, jump back, every 2.5 s.
TEST_F(HorizontalMarqueeTest, PhasesRepeatEveryTwoAndAHalfSeconds) {
    HorizontalMarquee& marquee = Make(40.0f);
    ASSERT_NE(label_->GetFont(), nullptr);
    struct Step {
        int frame;  // at 60 frames per second, counted from the first
        Phase phase;
        float x;
    };
    const Step steps[] = {
        // Each phase ends on the first frame past its time, so later steps drift by up to a frame.
        {15, Phase::StartPause, 10.0f},  {60, Phase::Scrolling, -10.0f},  {120, Phase::EndPause, -30.0f},
        {165, Phase::StartPause, 10.0f}, {210, Phase::Scrolling, -10.0f}, {270, Phase::EndPause, -30.0f},
    };
    int frame = 0;
    for (const Step& step : steps) {
        Frames(step.frame - frame);
        frame = step.frame;
        EXPECT_EQ(marquee.CurrentPhase(), step.phase) << "frame " << frame;
        EXPECT_NEAR(X(), step.x, 2.0f) << "frame " << frame;
    }
    EXPECT_NEAR(marquee.Overflow(), 40.0f, 1e-3f);
    EXPECT_EQ(viewport_->GetGameObject().GetComponent<Engine::RectMask>()->Softness().x, 24.0f);
}

// Labels that do not scroll stay at rest, left aligned unless centring is asked for; the mask
// keeps its own softness.
TEST_F(HorizontalMarqueeTest, ShortLabelsStayStill) {
    struct Case {
        const char* name;
        float overflow;
        float speed;
        bool centre;
        Engine::HorizontalAlignment alignment;
    };
    const Case cases[] = {
        {"fits exactly", 0.0f, 40.0f, false, Engine::HorizontalAlignment::Left},
        {"fits exactly, centred", 0.0f, 40.0f, true, Engine::HorizontalAlignment::Center},
        {"fits with room", -50.0f, 40.0f, true, Engine::HorizontalAlignment::Center},
        {"speed 0", 40.0f, 0.0f, false, Engine::HorizontalAlignment::Left},
    };
    for (const Case& c : cases) {
        HorizontalMarquee& marquee = Make(c.overflow, c.speed, c.centre);
        Frames(90);
        EXPECT_EQ(marquee.CurrentPhase(), Phase::Idle) << c.name;
        EXPECT_EQ(X(), 10.0f) << c.name;
        EXPECT_EQ(label_->Settings().horizontal, c.alignment) << c.name;
        EXPECT_EQ(viewport_->GetGameObject().GetComponent<Engine::RectMask>()->Softness().x, 0.0f) << c.name;
    }
}

// A shorter text while scrolling puts the label back and stops; disabling restores the mask.
TEST_F(HorizontalMarqueeTest, ShorterTextOrDisableStops) {
    HorizontalMarquee& marquee = Make(40.0f);
    Frames(60);
    ASSERT_EQ(marquee.CurrentPhase(), Phase::Scrolling);
    label_->SetText("Short");
    Frames(1);
    EXPECT_EQ(marquee.CurrentPhase(), Phase::Idle);
    EXPECT_EQ(X(), 10.0f);

    label_->SetText("A rather long song title");
    Frames(60);
    ASSERT_EQ(marquee.CurrentPhase(), Phase::Scrolling);
    marquee.SetEnabled(false);
    EXPECT_EQ(marquee.CurrentPhase(), Phase::Idle);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(viewport_->GetGameObject().GetComponent<Engine::RectMask>()->Softness().x, 0.0f);
}

}  // namespace
}  // namespace Lumivane::Utility

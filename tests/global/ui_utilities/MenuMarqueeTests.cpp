#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "utilities/components/HorizontalMarquee.h"

namespace Lumivane::Utilities {
namespace {

using Phase = HorizontalMarquee::Phase;

class MenuMarqueeTest : public Engine::Testing::UiTest {};

// A label 200 units wider than its viewport with the default settings rests 0.5 s, scrolls 200
// units left in 5 s, rests 1 s, jumps back, and does it again every 6.5 s.
TEST_F(MenuMarqueeTest, PositionsOverTime) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::RectTransform& viewport = MakeRect("Viewport", canvas.GetTransform(), {0, 0}, {100, 60});
    Engine::RectTransform& rect = MakeRect("Song Title", viewport, {0, 0}, {100, 60});
    Engine::Label& label = rect.GetGameObject().AddComponent<Engine::Label>();
    label.SetWrapping(false);
    label.SetText("A song title far too long for the card it sits on");
    ASSERT_GT(label.PreferredWidth(), 200.0f);
    viewport.SetSizeDelta({label.PreferredWidth() - 200.0f, 60});
    HorizontalMarquee& marquee = rect.GetGameObject().AddComponent<HorizontalMarquee>();

    struct Sample {
        double seconds;
        Phase phase;
        float x;
    };
    const Sample samples[] = {
        {0.25, Phase::StartPause, 0.0f},   {1.0, Phase::Scrolling, -20.0f},
        {3.0, Phase::Scrolling, -100.0f},  {5.25, Phase::Scrolling, -190.0f},
        {5.75, Phase::EndPause, -200.0f},  {6.75, Phase::StartPause, 0.0f},
        {7.5, Phase::Scrolling, -20.0f},   {9.5, Phase::Scrolling, -100.0f},
        {12.25, Phase::EndPause, -200.0f}, {13.25, Phase::StartPause, 0.0f},
    };
    int frame = 0;
    for (const Sample& sample : samples) {
        const int target = static_cast<int>(sample.seconds * 60.0);
        Frames(target - frame);
        frame = target;
        EXPECT_EQ(marquee.CurrentPhase(), sample.phase) << sample.seconds << " s";
        // A phase ends on the first frame past its time, so each loop may lag by a frame.
        EXPECT_NEAR(rect.AnchoredPosition().x, sample.x, 1.5f) << sample.seconds << " s";
    }
}

}  // namespace
}  // namespace Lumivane::Utilities

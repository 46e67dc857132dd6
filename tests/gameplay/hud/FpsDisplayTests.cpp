#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/hud/FpsDisplay.h"

namespace Lumivane::Gameplay::Hud {
namespace {

class FakeTimings : public FrameTimingSource {
  public:
    void Capture() override { ++captures; }
    int Latest(std::span<FrameTiming> out) override {
        int count = 0;
        for (const FrameTiming& record : records) {
            if (count == static_cast<int>(out.size()))
                break;
            out[static_cast<std::size_t>(count++)] = record;
        }
        return count;
    }
    std::vector<FrameTiming> records;
    int captures = 0;
};

class FpsDisplayTest : public Engine::Testing::UiTest {
  protected:
    FpsDisplay& Make() {
        Engine::Canvas& canvas = MakeCanvas("Gameplay Canvas");
        return canvas.GetGameObject().AddComponent<FpsDisplay>();
    }
    static std::string Text(const FpsDisplay& display) { return display.TextLabel()->Text(); }
};

// The start-up entry finds the canvas by name and adds one display; the display builds its label.
TEST_F(FpsDisplayTest, AttachesOnceToTheGameplayCanvas) {
    FpsDisplay::AttachToGameplayCanvas();  // no canvas yet: nothing
    Engine::Canvas& canvas = MakeCanvas("Gameplay Canvas");
    FpsDisplay::AttachToGameplayCanvas();
    FpsDisplay::AttachToGameplayCanvas();
    std::vector<FpsDisplay*> displays;
    canvas.GetGameObject().GetComponents(displays);
    ASSERT_EQ(displays.size(), 1u);
    const Engine::Label* label = displays[0]->TextLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetGameObject().Name(), "FPS Text");
    EXPECT_EQ(label->Text(), "FPS: --");
    EXPECT_EQ(label->Settings().horizontal, Engine::HorizontalAlignment::Right);
    EXPECT_EQ(label->Settings().font_size, 24.0f);
}

// A steady 60 frames per second reports after half a second; with fewer than 60 frame times the
// 1% low is the frame rate, and without timing records the second line has no figures.
TEST_F(FpsDisplayTest, SteadyRateReportsEveryHalfSecond) {
    FpsDisplay& display = Make();
    int frames = 0;
    while (Text(display) == "FPS: --" && frames < 100) {
        display.Tick(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_NEAR(display.LastFps(), 60.0f, 1e-3f);
    EXPECT_EQ(Text(display), "FPS: 60  1% Low: 60\nCPU: --  GPU: --");
}

// The 1% low is the rate of the slowest hundredth of the ring's frames.
TEST_F(FpsDisplayTest, OnePercentLowFollowsTheSlowestFrames) {
    FpsDisplay& display = Make();
    for (int i = 0; i < 3; ++i)
        display.Tick(0.05f);
    for (int i = 0; i < 297; ++i)
        display.Tick(1.0f / 60.0f);
    const std::string text = Text(display);
    EXPECT_NE(text.find("1% Low: 20\n"), std::string::npos) << text;
}

// Timing records are averaged over the interval; a record above 500 ms is left out.
TEST_F(FpsDisplayTest, TimingRecordsShowTheirMeans) {
    FpsDisplay& display = Make();
    FakeTimings timings;
    timings.records = {{10.0, 8.0, 6.0, 2.0, 4.0}, {12.0, 10.0, 8.0, 4.0, 6.0}, {600.0, 1.0, 1.0, 1.0, 1.0}};
    display.SetFrameTimingSource(&timings);
    for (int i = 0; i < 30; ++i)
        display.Tick(1.0f / 60.0f);
    EXPECT_EQ(timings.captures, 30);
    EXPECT_EQ(Text(display),
              "FPS: 60  1% Low: 60\nCPU: 11.0ms  GPU: 9.0ms\nMain: 7.0ms  Wait: 3.0ms  Rend: 5.0ms");
}

}  // namespace
}  // namespace Lumivane::Gameplay::Hud

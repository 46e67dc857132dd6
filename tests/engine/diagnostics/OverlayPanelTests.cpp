#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/diagnostics/FrameTimeGraph.h"
#include "engine/diagnostics/LogConsole.h"
#include "engine/diagnostics/PerformanceGauge.h"
#include "engine/ui/UiTestSupport.h"

namespace Engine {
namespace {

class OverlayPanelTest : public Testing::UiTest {
  protected:
    // A panel of the given size on an unscaled canvas, carrying T.
    template <typename T>
    T& MakePanel(Vector2 size) {
        Canvas& canvas = MakeCanvas("Overlay");
        return MakeRect("Panel", canvas.GetTransform(), {0, 0}, size).GetGameObject().AddComponent<T>();
    }
};

// Each bar is the frame's share of 50 ms (longer frames fill the graph), the newest at the right
// edge, coloured by how late the frame was.
TEST_F(OverlayPanelTest, GraphBarsFollowFrameTimes) {
    FrameTimeGraph& graph = MakePanel<FrameTimeGraph>({240, 100});
    const float frames_ms[] = {10.0f, 30.0f, 100.0f};
    for (const float ms : frames_ms)
        graph.AddFrame(ms);
    UpdateCanvases();
    const std::vector<UIVertex>& vertices = graph.GetMesh().Vertices();
    ASSERT_EQ(vertices.size(), 12u);
    struct Bar {
        float right, top;
        Color32 color;
    };
    // Newest first; the panel spans x -120..120 and y -50..50, 2 units per bar.
    const Bar bars[] = {
        {120.0f, 50.0f, Color32::FromColor({0.95f, 0.30f, 0.25f, 1.0f})},
        {118.0f, 10.0f, Color32::FromColor({0.95f, 0.75f, 0.20f, 1.0f})},
        {116.0f, -30.0f, Color32::FromColor({0.30f, 0.85f, 0.40f, 1.0f})},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const UIVertex& top_right = vertices[4 * i + 2];
        EXPECT_FLOAT_EQ(top_right.position.x, bars[i].right) << i;
        EXPECT_FLOAT_EQ(top_right.position.y, bars[i].top) << i;
        EXPECT_FLOAT_EQ(vertices[4 * i].position.y, -50.0f) << i;
        EXPECT_EQ(top_right.color, bars[i].color) << i;
    }
    for (int i = 0; i < 2 * FrameTimeGraph::kSampleCount; ++i)
        graph.AddFrame(16.0f);
    EXPECT_EQ(graph.GetMesh().Vertices().size(), 4u * FrameTimeGraph::kSampleCount);
}

// Every half second the gauge reports the frame rate, the mean and longest frame of that half
// second, and the resident memory.
TEST_F(OverlayPanelTest, GaugeReportsEachHalfSecond) {
    PerformanceGauge& gauge = MakePanel<PerformanceGauge>({460, 190});
    ASSERT_NE(gauge.TextLabel(), nullptr);
    EXPECT_EQ(gauge.TextLabel()->Text(), "FPS --");
    for (int i = 0; i < 19; ++i)
        gauge.Tick(0.025f);
    EXPECT_EQ(gauge.TextLabel()->Text(), "FPS --");
    gauge.Tick(0.025f);
    EXPECT_FLOAT_EQ(gauge.LastFps(), 40.0f);
    EXPECT_EQ(gauge.TextLabel()->Text().rfind("FPS 40\nFrame 25.0 ms  Longest 25.0 ms\nMemory ", 0), 0u)
        << gauge.TextLabel()->Text();
    for (int i = 0; i < 4; ++i)
        gauge.Tick(0.1f);
    gauge.Tick(0.15f);
    EXPECT_EQ(gauge.TextLabel()->Text().rfind("FPS 9\nFrame 110.0 ms  Longest 150.0 ms\n", 0), 0u)
        << gauge.TextLabel()->Text();
    EXPECT_EQ(gauge.Graph()->SampleCount(), 25);
}

// The console shows its newest lines, oldest at the top, once a frame has passed.
TEST_F(OverlayPanelTest, ConsoleShowsTheNewestLines) {
    Log::ScopedCapture capture;
    LogConsole& console = MakePanel<LogConsole>({1100, 420});
    for (std::size_t i = 0; i < LogConsole::kVisibleLines + 4; ++i)
        Log::Info("line " + std::to_string(i));
    Frames(1);
    const std::string& text = console.TextLabel()->Text();
    EXPECT_EQ(text.rfind("line 4\nline 5\n", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("\nline 19")) << text;
}

}  // namespace
}  // namespace Engine

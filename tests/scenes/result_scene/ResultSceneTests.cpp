#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/VertexHelper.h"
#include "scenes/result_scene/JudgementVisualizationGraphic.h"
#include "scenes/result_scene/ResultCounter.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

using Gameplay::Score::JudgementNoteType;
using JudgementRecord = JudgementVisualizationGraphic::JudgementRecord;

class ResultSceneTest : public Engine::Testing::UiTest {
  protected:
    JudgementVisualizationGraphic& MakePlot() {
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        Engine::RectTransform& rect =
            MakeRect("Plot", canvas.GetGameObject().GetTransform(), {0, 0}, {800, 200});
        auto& plot = rect.GetGameObject().AddComponent<JudgementVisualizationGraphic>();
        plot.pointSize = 4.0f;
        return plot;
    }

    Engine::Label& MakeLabel(std::string_view text) {
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        Engine::Label& label = MakeRect("Label", canvas.GetGameObject().GetTransform(), {0, 0}, {400, 100})
                                   .GetGameObject()
                                   .AddComponent<Engine::Label>();
        label.SetText(text);
        return label;
    }
};

// 10,000 judgements become 4,096 diamonds spread evenly over all of them, the first and the last
// included; the spread holds for counts whose products pass 32 bits.
TEST_F(ResultSceneTest, LongPlaysAreThinnedToAnEvenSpread) {
    std::vector<JudgementRecord> records;
    for (int i = 0; i < 10000; ++i)
        records.push_back({i * 10, 0, Gameplay::Judgement::JudgeTypes{}, JudgementNoteType::Tap});
    JudgementVisualizationGraphic& plot = MakePlot();
    plot.SetData(records, 100000, 150);
    const Engine::VertexHelper& mesh = plot.GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 4096u * 4u);
    EXPECT_EQ(mesh.Indices().size(), 4096u * 6u);
    // Diamond centres are the average of their first and third corner: time 0 at the left, the
    // last record (99,990 ms) near the right edge.
    const auto centre_x = [&](std::size_t point) {
        return (mesh.Vertices()[point * 4].position.x + mesh.Vertices()[point * 4 + 2].position.x) / 2.0f;
    };
    EXPECT_FLOAT_EQ(centre_x(0), -400.0f + 2.0f);
    EXPECT_NEAR(centre_x(4095), -400.0f + 2.0f + 796.0f * 0.9999f, 0.01f);

    EXPECT_EQ(JudgementVisualizationGraphic::SampleIndex(0, 4096, 10000), 0u);
    EXPECT_EQ(JudgementVisualizationGraphic::SampleIndex(4095, 4096, 10000), 9999u);
    std::size_t previous = 0;
    for (std::size_t j = 1; j < 4096; ++j) {
        const std::size_t index = JudgementVisualizationGraphic::SampleIndex(j, 4096, 10000);
        ASSERT_GT(index, previous);
        ASSERT_LE(index - previous, 3u);
        previous = index;
    }
    // 9999 x 2 / 4095 = 4.8834 rounds to 5; 9999 x 1365 / 4095 = 3333 exactly.
    EXPECT_EQ(JudgementVisualizationGraphic::SampleIndex(2, 4096, 10000), 5u);
    EXPECT_EQ(JudgementVisualizationGraphic::SampleIndex(1365, 4096, 10000), 3333u);
    EXPECT_EQ(JudgementVisualizationGraphic::SampleIndex(4095, 4096, 3'000'000'000u), 2'999'999'999u);
    EXPECT_EQ(JudgementVisualizationGraphic::SampleIndex(2048, 4096, 3'000'000'000u), 1'500'366'300u);
}

// Points never leave the plot: an offset of twice the range lies on the bottom edge, a late note
// time on the right edge, and each kind takes its colour.
TEST_F(ResultSceneTest, PointsAreClampedToThePlotAndColouredByKind) {
    JudgementVisualizationGraphic& plot = MakePlot();
    plot.SetData({{200000, 300, Gameplay::Judgement::JudgeTypes{}, JudgementNoteType::Slide},
                  {0, -150, Gameplay::Judgement::JudgeTypes{}, JudgementNoteType::Catch}},
                 100000, 150);
    const auto& vertices = plot.GetMesh().Vertices();
    ASSERT_EQ(vertices.size(), 8u);
    // Corner 1 is the top of a diamond, corner 3 its bottom, corner 0 its right.
    EXPECT_FLOAT_EQ(vertices[0].position.x, 400.0f);
    EXPECT_FLOAT_EQ(vertices[3].position.y, -100.0f);
    EXPECT_FLOAT_EQ(vertices[5].position.y, 100.0f);
    EXPECT_EQ(vertices[0].color, Engine::Color32::FromColor(plot.slideColor));
    EXPECT_EQ(vertices[4].color, Engine::Color32::FromColor(plot.catchColor));
}

// A counter starts at zero, climbs without passing its target or going back, steps at most every
// 25 ms, and ends on the label's own text; the same seed counts the same way.
TEST_F(ResultSceneTest, CountersClimbInSeededStepsAndEndOnTheirText) {
    const auto run = [&](std::uint32_t seed) {
        Engine::Label& label = MakeLabel("50.00%");
        ResultCounter counter(label, 5000, "0.00", 0.94f, 1.16f, "", "%", 100.0, seed);
        std::vector<std::string> texts{label.Text()};
        std::int64_t previous = 0;
        int steps = 0;
        for (float t = 0.0f; t < 2.5f; t += 1.0f / 240.0f) {
            counter.Step(t);
            EXPECT_GE(counter.Shown(), previous);
            EXPECT_LE(counter.Shown(), 5000);
            if (counter.Shown() != previous)
                ++steps;
            previous = counter.Shown();
            if (texts.back() != label.Text())
                texts.push_back(label.Text());
        }
        EXPECT_TRUE(counter.IsDone());
        EXPECT_EQ(label.Text(), "50.00%");
        // 1.16 s at one step per 25 to 75 ms.
        EXPECT_GE(steps, 10);
        EXPECT_LE(steps, 47);
        return texts;
    };
    const std::vector<std::string> first = run(7);
    EXPECT_EQ(first.front(), "0.00%");
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
}

}  // namespace
}  // namespace Lumivane::Scenes::GameFlow

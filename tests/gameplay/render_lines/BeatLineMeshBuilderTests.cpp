#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Shader.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/render/lines/BeatLineMeshBuilder.h"

namespace Lumivane::Gameplay::Render {
namespace {

// Lines fade out between depth 80 and 90 and are not drawn behind the judge line.
TEST(LineMeshBuilderTest, Fade) {
    struct Case {
        float depth;
        float alpha;
    };
    for (const Case& c : {Case{-0.01f, 0.0f}, Case{0.0f, 1.0f}, Case{80.0f, 1.0f}, Case{85.0f, 0.5f},
                          Case{90.0f, 0.0f}, Case{95.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(LineMeshBuilder::Fade(c.depth), c.alpha) << c.depth;
    }
}

class BeatLineTest : public Engine::Testing::RenderTest {
  protected:
    void Load(const std::string& text) {
        std::istringstream stream(text);
        chart_ = Chart::ChartReader(stream).Read();
        groups_.clear();
        for (std::size_t i = 0; i < chart_->groups.size(); ++i) {
            groups_.push_back(std::make_unique<Chart::GroupRuntime>(static_cast<int>(i)));
            groups_.back()->Build(*chart_->groups[i]);
        }
    }
    BeatLineMeshBuilder& MakeBuilder(bool with_shader = true) {
        auto& builder = Engine::GameObject::Create("Beat Lines").AddComponent<BeatLineMeshBuilder>();
        if (with_shader) {
            builder.lineShader = Engine::Shader::Find("Unlit/Color");
        }
        app_->RunFrame();
        return builder;
    }

    std::unique_ptr<Chart::Chart> chart_;
    BeatLineMeshBuilder::Groups groups_;
};

// Bars run to the last note across a tempo change; a chart with no notes has no bars.
TEST_F(BeatLineTest, BarsFollowTheNotes) {
    auto& builder = MakeBuilder();
    Load("OFFSET(0);\nBPM(0,120);\nBEAT(0,4);\nBPM(3000,240);\nTAP(5600,0);\n");
    builder.BuildBars(*chart_, groups_);
    EXPECT_EQ(builder.BarTimes(), (std::vector<int>{0, 2000, 3500, 4500, 5500}));

    Load("OFFSET(0);\nBPM(0,120);\nBEAT(0,4);\n");
    builder.BuildBars(*chart_, groups_);
    EXPECT_TRUE(builder.BarTimes().empty());
}

// Floor lines sit in front of every bar between the judge line and depth 90, faded by depth:
// at 200 BPM bars are 1200 ms (30 units at note speed 1) apart.
TEST_F(BeatLineTest, FloorLinesInTheDepthWindow) {
    auto& builder = MakeBuilder();
    Load("OFFSET(0);\nBPM(0,200);\nBEAT(0,4);\nTAP(20000,0);\n");
    builder.BuildBars(*chart_, groups_);
    groups_.front()->DisplayAt(0, nullptr);
    builder.UpdateAt(0, groups_);
    // Bars at 0, 30, 60 and 90 units: 90 is past the window, 0 lies behind the line once lifted.
    EXPECT_EQ(builder.IndexCount(0), 2 * 6);
    EXPECT_EQ(builder.IndexCount(1), 0);
    const auto& v = builder.Vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].color.a, 255);
    EXPECT_EQ(v[4].color.a, 255);
    EXPECT_NEAR(v[4].position.z, 60.0f - 0.4f * 3.4f, 1e-4f);
}

// Without a line shader the builder reports it and switches itself off.
TEST_F(BeatLineTest, MissingShaderDisables) {
    Engine::Log::ScopedCapture capture;
    auto& builder = MakeBuilder(false);
    EXPECT_FALSE(builder.Enabled());
    ASSERT_FALSE(capture.Entries().empty());
    EXPECT_EQ(capture.Entries().back().message, "Line shader is not assigned.");
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

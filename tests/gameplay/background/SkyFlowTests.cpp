#include <gtest/gtest.h>

#include "gameplay/background/SkyFlow.h"

namespace Lumivane::Gameplay::Background {
namespace {

// Speed and stretch follow the factor, clamped at both ends.
TEST(SkyFlowTest, SpeedAndStretchFollowTheFactor) {
    struct Case {
        float factor;
        float speed;
        float stretch;
    };
    const Case cases[] = {
        {1.0f, 0.38f, 100.0f}, {10.0f, 2.0f, 100.0f},  {0.05f, 0.1f, 12.0f},
        {0.5f, 0.19f, 50.0f},  {-2.0f, 0.76f, 100.0f}, {0.0f, 0.1f, 12.0f},
    };
    for (const Case& c : cases) {
        SkyFlow flow;
        flow.UpdateFlow(0.0f, c.factor);
        EXPECT_NEAR(flow.Speed(), c.speed, 1e-5f) << c.factor;
        EXPECT_NEAR(flow.Stretch(), c.stretch, 1e-4f) << c.factor;
    }
}

// The field moves with chart time in the factor's direction, stops inside the dead zone keeping
// its direction, moves back with time, and advances nothing on the first update after a reset.
TEST(SkyFlowTest, FlowFollowsChartTime) {
    SkyFlow flow;
    flow.UpdateFlow(1000.0f, 1.0f);  // first update: nothing to advance from
    EXPECT_EQ(flow.FlowTime(), 0.0f);
    struct Step {
        float time_ms;
        float factor;
        float flow_time;
        float offset;
        float direction;
    };
    const Step steps[] = {
        {2000.0f, 1.0f, 1.0f, 0.38f, 1.0f},     // forward a second
        {3000.0f, 0.03f, 1.0f, 0.38f, 1.0f},    // inside the dead zone: still
        {4000.0f, -2.0f, 2.0f, -0.38f, -1.0f},  // reversed
        {5000.0f, 0.0f, 2.0f, -0.38f, -1.0f},   // stopped, still reversed
        {4500.0f, 1.0f, 1.5f, -0.57f, 1.0f},    // time went back half a second
    };
    for (const Step& step : steps) {
        flow.UpdateFlow(step.time_ms, step.factor);
        EXPECT_NEAR(flow.FlowTime(), step.flow_time, 1e-5f) << step.time_ms;
        EXPECT_NEAR(flow.ScrollOffset(), step.offset, 1e-5f) << step.time_ms;
        EXPECT_EQ(flow.Direction(), step.direction) << step.time_ms;
    }
    flow.ResetFlow();
    flow.UpdateFlow(9000.0f, 1.0f);
    EXPECT_NEAR(flow.FlowTime(), 1.5f, 1e-5f);
}

// Tints ease to their clamped targets over their durations; an equal target does not restart.
TEST(SkyFlowTest, TintsEaseToTheirTargets) {
    SkyFlow flow;
    flow.SetBlood(12.0f);
    EXPECT_EQ(flow.BloodTarget(), 10.0f);
    EXPECT_TRUE(flow.TickTints(0.1f));
    EXPECT_NEAR(flow.Blood(), 10.0f * 0.75f, 1e-4f);  // quadratic ease-out half way
    flow.SetBlood(10.0f);                             // same target: the tween runs on
    EXPECT_TRUE(flow.TickTints(0.1f));
    EXPECT_EQ(flow.Blood(), 10.0f);
    EXPECT_FALSE(flow.TickTints(0.1f));

    flow.SetBloodGray(2.0f);
    for (int i = 0; i < 8; ++i)
        flow.TickTints(0.1f);
    EXPECT_EQ(flow.BloodGray(), 1.0f);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Background

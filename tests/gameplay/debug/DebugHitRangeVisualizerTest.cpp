#include <gtest/gtest.h>

#include <vector>

#include "gameplay/debug/DebugHitRangeVisualizer.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay::DebugTools {
namespace {

using Quad = DebugHitRangeVisualizer::Quad;

constexpr const char* kChart =
    "OFFSET(0);\nBPM(0,120);\nTRACK(0,5000,255,255,255,255,0,1.5,0,4){\n  "
    "TAP(1000,0,0.5);\n};\nTAP(1000,2);\n";

Engine::Vector2 Centre(const Quad& quad) {
    return {(quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4.0f,
            (quad[0].y + quad[1].y + quad[2].y + quad[3].y) / 4.0f};
}

void ExpectNear(Engine::Vector2 actual, Engine::Vector2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Whether p lies inside the convex quad, whichever way its corners run.
bool Contains(const Quad& quad, Engine::Vector2 p) {
    int positive = 0;
    for (int i = 0; i < 4; ++i) {
        const Engine::Vector2 a = quad[i];
        const Engine::Vector2 b = quad[(i + 1) % 4];
        positive += (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0.0f ? 1 : 0;
    }
    return positive == 0 || positive == 4;
}

// Twice the signed area; positive when the corners run counter-clockwise on screen.
float Area(const Quad& quad) {
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i)
        sum += quad[i].x * quad[(i + 1) % 4].y - quad[(i + 1) % 4].x * quad[i].y;
    return sum;
}

// A frame with a track tap and a lane tap on screen gives one zone each, in shape order: the
// track zone around the projected centre of the note's track, the lane rectangle around the lane's projected
// centre sized by the judge's hit zone. Once both notes are judged nothing is drawn.
TEST(DebugHitRangeVisualizerTest, QuadsOfAKnownFrame) {
    Testing::GameplayRig rig;
    rig.services.judgement->SetMode(Judgement::JudgementInputMode::Touch);
    rig.Load(kChart);
    rig.Frame(900);
    const Judgement::TouchCamera camera = Judgement::TouchCamera::ForScreen({1920.0f, 1080.0f});
    std::vector<Quad> quads;
    DebugHitRangeVisualizer::CollectQuads(*rig.services.registry, camera, quads);
    ASSERT_EQ(quads.size(), 2u);

    const Notes::Track& track = *rig.services.chart->Group(0).TrackTaps().front()->Track();
    const Engine::Vector3 note =
        camera.WorldToScreenPoint(track.LocalToWorld().MultiplyPoint3x4({0.0f, 0.0f, 0.0f}));
    // Perspective moves the corners' mean off the projected centre, so only containment holds.
    EXPECT_TRUE(Contains(quads[0], {note.x, note.y}));
    EXPECT_NE(Area(quads[0]), 0.0f);

    const Engine::Vector3 lane = camera.WorldToScreenPoint(Runtime::LaneGeometry::LanePosition(2));
    ExpectNear(Centre(quads[1]), {lane.x, lane.y}, 1.0f);
    const Engine::Vector2 hit_zone = rig.services.judgement->HitZoneSize();
    EXPECT_NEAR(quads[1][1].x - quads[1][0].x, 2.0f * 1.1f * hit_zone.x, 0.5f);
    EXPECT_NEAR(quads[1][2].y - quads[1][1].y, 2.0f * 1.1f * hit_zone.y, 0.5f);
    EXPECT_GT(Area(quads[1]), 0.0f);

    rig.Frame(1200);
    DebugHitRangeVisualizer::CollectQuads(*rig.services.registry, camera, quads);
    EXPECT_TRUE(quads.empty());
}

}  // namespace
}  // namespace Lumivane::Gameplay::DebugTools

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "gameplay/render/geometry/TrackDepth.h"

namespace Lumivane::Gameplay::Render {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// The depth window runs from raw depth -15 up to, not including, 90, and depth equals distance.
TEST(TrackDepthTest, WindowEdges) {
    struct Case {
        float distance;
        bool visible;
        bool in_view;
    };
    for (const Case& c : {Case{0.0f, true, true}, Case{89.99f, true, true}, Case{90.0f, false, false},
                          Case{-15.0f, true, true}, Case{-15.01f, true, false}}) {
        const TrackDepthSample sample = TrackDepth::Sample(c.distance);
        EXPECT_EQ(sample.visible, c.visible) << c.distance;
        EXPECT_EQ(TrackDepth::InView(sample), c.in_view) << c.distance;
        EXPECT_FLOAT_EQ(sample.depth, c.distance);
        EXPECT_FLOAT_EQ(sample.raw_depth, c.distance);
    }
    EXPECT_FLOAT_EQ(TrackDepth::BaseScale(TrackDepth::Sample(0.0f)), 1.0f);
    EXPECT_FLOAT_EQ(TrackDepth::BaseScale(TrackDepth::Sample(50.0f)), 3.0f);
    EXPECT_FLOAT_EQ(TrackDepth::BaseScale(TrackDepth::Sample(-10.0f)), 1.0f);
}

// A camera at or below height 0.2, or one within the object's plane thickness, leaves the base
// scale; a camera above a flat object at a shallow angle widens it, by at most three times.
TEST(TrackDepthTest, WidthScaleViewCorrection) {
    const TrackDepthSample sample = TrackDepth::Sample(20.0f);
    const float base = TrackDepth::BaseScale(sample);
    const Vector3 object{0.0f, 0.0f, 20.0f};
    EXPECT_FLOAT_EQ(TrackDepth::WidthScale(sample, object, Quaternion::Identity(), {0.0f, 0.2f, -10.0f}),
                    base);
    EXPECT_FLOAT_EQ(TrackDepth::WidthScale(sample, object, Quaternion::Identity(), {0.0f, -3.0f, -10.0f}),
                    base);
    // Turned a quarter about the forward axis the object's up is sideways: k = 0.1 lies in the plane.
    const Quaternion side = Quaternion::Euler(0.0f, 0.0f, -90.0f);
    const Vector3 in_plane = object + side * Vector3::Up() * 0.1f + Vector3{0.0f, 5.0f, -30.0f};
    EXPECT_FLOAT_EQ(TrackDepth::WidthScale(sample, object, side, in_plane), base);
    const Quaternion tilted = Quaternion::Euler(0.0f, 0.0f, 30.0f);
    const float widened = TrackDepth::WidthScale(sample, object, tilted, {0.0f, 6.0f, -8.0f});
    EXPECT_GT(widened, base);
    EXPECT_LE(widened, 3.0f * base);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

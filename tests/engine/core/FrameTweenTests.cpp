#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"

namespace Engine::Testing {
namespace {

using FrameTweenTest = CoreTest;

// The application's tweens advance once per frame after Update and before LateUpdate, by the
// frame's step; shutting down drops the tweens still running.
TEST_F(FrameTweenTest, TweensAdvanceBetweenUpdateAndLateUpdate) {
    GameObject::Create("Tween watcher").AddComponent<Recorder>(journal_, "r");
    TweenRunner::Default()
        .FromTo([&](float v) { journal_.push_back(NumberFormat::Format("tween {0:0.0}", v)); }, 0.0f, 1.0f,
                2.0f / 60.0f)
        .SetEase(Ease::Linear);
    journal_.clear();
    Frames(2);
    EXPECT_EQ(journal_, (Journal{"r.Start", "r.Update", "tween 0.5", "r.LateUpdate", "present", "r.Update",
                                 "tween 1.0", "r.LateUpdate", "present"}));

    TweenRunner::Default().FromTo([](float) {}, 0.0f, 1.0f, 10.0f);
    EXPECT_EQ(TweenRunner::Default().ActiveCount(), 1u);
    app_.reset();
    EXPECT_EQ(TweenRunner::Default().ActiveCount(), 0u);
}

}  // namespace
}  // namespace Engine::Testing

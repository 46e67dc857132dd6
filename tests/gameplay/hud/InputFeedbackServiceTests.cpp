#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTestSupport.h"
#include "gameplay/hud/InputFeedbackService.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Hud {
namespace {

// The render suites' fixture: the sprites' built-in shader and material outlive a test.
class InputFeedbackServiceTest : public Engine::Testing::RenderTest {};

// A touched lane lights at 0.15 and fades out over 0.15 s of ticks; a second touch reuses the
// lane's sprite and lights it again.
TEST_F(InputFeedbackServiceTest, FlashesFadeOverAFifteenthOfASecond) {
    Engine::GameObject& parent = Engine::GameObject::Create("Lane Hits");
    Engine::ObjectTemplate flash("Tests/Lane Hit", []() -> Engine::GameObject& {
        Engine::GameObject& root = Engine::GameObject::Create("Lane Hit");
        root.AddComponent<Engine::SpriteRenderer>();
        return root;
    });
    InputFeedbackService& service = Engine::GameObject::Create("Feedback")
                                        .AddComponent<InputFeedbackService>(flash, &parent.GetTransform());
    app_->RunFrame();  // frame time 1/60 s from here on

    service.FlashLane(2);
    service.FlashLane(3);
    Engine::SpriteRenderer* sprite = service.FlashOf(2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetColor().a, 0.15f);
    EXPECT_EQ(sprite->GetTransform().LocalPosition(), Runtime::LaneGeometry::LanePosition(2));
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2u);

    for (int i = 0; i < 5; ++i)
        service.Tick();
    EXPECT_NEAR(sprite->GetColor().a, 0.15f - 5.0f / 60.0f, 1e-5f);
    service.FlashLane(2);
    EXPECT_EQ(service.FlashOf(2), sprite);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(sprite->GetColor().a, 0.15f);

    for (int i = 0; i < 8; ++i)  // 0.133 s: still showing
        service.Tick();
    EXPECT_TRUE(sprite->GetGameObject().ActiveSelf());
    service.Tick();  // 0.15 s
    service.Tick();
    EXPECT_EQ(sprite->GetColor().a, 0.0f);
    EXPECT_FALSE(sprite->GetGameObject().ActiveSelf());
    EXPECT_FALSE(service.FlashOf(3)->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Lumivane::Gameplay::Hud

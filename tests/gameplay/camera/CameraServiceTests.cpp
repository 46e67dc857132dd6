/*
 * Runs a CameraService against real engine cameras and canvases and checks the pose, roll and HUD
 * routing it applies. A fixture builds the objects and the service; each test then changes the
 * screen, the tilt reports or the render target and calls UpdateAt with a later time in
 * milliseconds. Layout is sticky between updates, so a test has to change an input or call
 * InvalidateLayout before it can expect the camera to be placed anew.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/camera/CameraService.h"

namespace Lumivane::Gameplay::Camera {
namespace {

class CameraServiceTest : public Engine::Testing::CoreTest {
  protected:
    // The screen size is global state, so it is put back before the base teardown; otherwise the
    // size set in one test would leak into the next.
    void TearDown() override {
        Engine::Screen::SetSize(1920, 1080);
        CoreTest::TearDown();
    }
    // Creates the service with a gameplay camera and, on request, a HUD camera and canvas. Without
    // the HUD the setup keeps its defaults for those fields, and hud_camera_ and hud_ stay null.
    CameraService& Make(bool with_hud) {
        camera_ = &Engine::GameObject::Create("Gameplay Camera").AddComponent<Engine::Camera>();
        CameraServiceSetup setup;
        setup.gameplayCamera = camera_;
        if (with_hud) {
            hud_camera_ = &Engine::GameObject::Create("HUD Camera").AddComponent<Engine::Camera>();
            hud_ = &Engine::GameObject::Create<Engine::RectTransform>("HUD").AddComponent<Engine::Canvas>();
            // A value other than the usual zero lets the HUD test see that switching the render
            // mode keeps the sorting order.
            hud_->SetSortingOrder(3);
            setup.hudCamera = hud_camera_;
            setup.hudCanvases = {hud_};
        }
        return Engine::GameObject::Create("Camera Service").AddComponent<CameraService>(setup);
    }

    Engine::Camera* camera_ = nullptr;
    Engine::Camera* hud_camera_ = nullptr;
    Engine::Canvas* hud_ = nullptr;
};

// The first update places the camera for the screen; a new size takes effect once the layout is
// forgotten or the size differs; rolling turns the placed pose about the forward axis.
TEST_F(CameraServiceTest, PlacesAndRollsTheCamera) {
    Engine::Screen::SetSize(2400, 1080);
    CameraService& service = Make(false);
    service.UpdateAt(0);
    EXPECT_EQ(service.Position(), (Engine::Vector3{0.0f, 5.5f, -6.5f}));
    EXPECT_NEAR(camera_->GetTransform().EulerAngles().x, 18.0f, 1e-3f);
    EXPECT_EQ(camera_->FieldOfView(), 60.0f);

    // At 4:3 the layout is the narrow one, at height 6.5 and depth -10. No InvalidateLayout is
    // needed, since the service notices the new size.
    Engine::Screen::SetSize(1440, 1080);
    service.UpdateAt(16);
    EXPECT_NEAR(service.Position().y, 6.5f, 1e-5f);
    EXPECT_NEAR(service.Position().z, -10.0f, 1e-5f);

    // Only the address of this variable matters: it identifies the source of the tilt.
    int slide = 0;
    for (int t = 32; t < 2000; t += 16) {
        // Reports expire, so the source reports again before each update. A tilt of 7 is past the
        // point of full strength, and the roll settles on the whole 4 degrees.
        service.ReportTiltSource(&slide, 7.0f);
        service.UpdateAt(t);
    }
    EXPECT_EQ(service.Roll(), 4.0f);
    // The roll turns the position as well as the view: x becomes -6.5 * sin(4°), about -0.453, and
    // y becomes 6.5 * cos(4°), about 6.484, while z stays at -10.
    const Engine::Vector3 rolled =
        Engine::Quaternion::AngleAxis(4.0f, Engine::Vector3::Forward()) * Engine::Vector3{0.0f, 6.5f, -10.0f};
    EXPECT_NEAR(service.Position().x, rolled.x, 1e-4f);
    EXPECT_NEAR(service.Position().y, rolled.y, 1e-4f);
    // The roll stands on the left, so it is applied after the pitch, about the world's forward
    // axis. Swapping the factors would give another pose.
    const Engine::Quaternion pose = Engine::Quaternion::AngleAxis(4.0f, Engine::Vector3::Forward()) *
                                    Engine::Quaternion::AngleAxis(14.0f, Engine::Vector3::Right());
    EXPECT_LT(Engine::Quaternion::Angle(camera_->GetTransform().Rotation(), pose), 0.05f);

    // Moved elsewhere, the camera is placed again only when the layout is redone.
    camera_->GetTransform().SetPosition({9, 9, 9});
    service.UpdateAt(2000);
    EXPECT_EQ(service.Position(), (Engine::Vector3{9, 9, 9}));
    service.InvalidateLayout();
    service.UpdateAt(2016);
    EXPECT_NEAR(service.Position().x, rolled.x, 1e-4f);
}

// The HUD draws in its own camera exactly while the gameplay camera renders into a texture.
TEST_F(CameraServiceTest, HudFollowsTheGameplayTarget) {
    CameraService& service = Make(true);
    service.UpdateAt(0);
    EXPECT_FALSE(static_cast<Engine::Component*>(hud_camera_)->Enabled());
    EXPECT_EQ(hud_->GetRenderMode(), Engine::RenderMode::ScreenSpaceOverlay);

    Engine::RenderTarget& target = Engine::RenderTarget::Create("Play", 1080, 2400);
    camera_->SetTargetTexture(&target);
    // The new target is picked up by redoing the layout, which the next update does.
    service.InvalidateLayout();
    service.UpdateAt(16);
    EXPECT_TRUE(static_cast<Engine::Component*>(hud_camera_)->Enabled());
    EXPECT_EQ(hud_->GetRenderMode(), Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(hud_->SortingOrder(), 3);
    EXPECT_NEAR(service.Position().z, -10.0f, 1e-5f);  // a tall target lays out as 4:3
    Engine::Object::Destroy(target);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Camera

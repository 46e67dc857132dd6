/*
 * Checks a camera's point conversions, rays and pixel size against values worked out by hand. The
 * fixture builds cameras that share their projection settings, so a test varies only pose,
 * projection kind and viewport. The expected numbers rest on those settings and on a 1920 x 1080
 * screen, so changing either means working them out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

class CameraTest : public Testing::RenderTest {
  protected:
    Camera& MakeCamera(Vector3 position, Vector3 euler, bool orthographic) {
        GameObject& object = GameObject::Create("Camera");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographic(orthographic);
        // Size 5 is half the visible height, and a 90 degree field of view makes half the height
        // equal the distance, since tan 45 is 1. Both are set whichever projection is chosen.
        camera.SetOrthographicSize(5.0f);
        camera.SetFieldOfView(90.0f);
        camera.SetClipPlanes(0.1f, 100.0f);
        return camera;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// world and screen are the same point, so one row serves both directions; screen counts pixels
// from the bottom left, with z in world units.
struct ConversionCase {
    const char* name;
    bool orthographic;
    Vector3 camera_position;
    Vector3 camera_euler;
    Rect viewport;
    Vector3 world;
    Vector3 screen;
};

// World points land where a 1920 x 1080 screen shows them, with z the distance in front of the
// camera, and the screen point maps back to the same world point.
TEST_F(CameraTest, ConvertsBetweenWorldScreenAndViewport) {
    const float half_width = 5.0f * 1920.0f / 1080.0f;
    // In the last row the viewport starts at pixel 960 and is 960 wide, so its centre is 960 + 480
    // = 1440.
    const std::vector<ConversionCase> cases = {
        {"orthographic centre", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}, {0, 0, 0}, {960, 540, 10}},
        {"orthographic top right",
         true,
         {0, 0, -10},
         {0, 0, 0},
         {0, 0, 1, 1},
         {half_width, 5, 2},
         {1920, 1080, 12}},
        {"orthographic moved", true, {3, 1, -10}, {0, 0, 0}, {0, 0, 1, 1}, {3, -4, 0}, {960, 0, 10}},
        {"perspective centre", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {0, 0, 10}, {960, 540, 10}},
        {"perspective top edge", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, {0, 10, 10}, {960, 1080, 10}},
        {"perspective right edge",
         false,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 1, 1},
         {10 * 16.0f / 9.0f, 0, 10},
         {1920, 540, 10}},
        {"perspective turned right", false, {0, 0, 0}, {0, 90, 0}, {0, 0, 1, 1}, {10, 0, 0}, {960, 540, 10}},
        {"perspective looking down", false, {0, 10, 0}, {90, 0, 0}, {0, 0, 1, 1}, {0, 0, 0}, {960, 540, 10}},
        {"right half viewport", true, {0, 0, -10}, {0, 0, 0}, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {1440, 540, 10}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera(c.camera_position, c.camera_euler, c.orthographic);
        camera.SetViewportRect(c.viewport);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.05f);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, 1e-3f);
        const Vector3 viewport = camera.WorldToViewportPoint(c.world);
        ExpectNear(camera.ScreenToViewportPoint(c.screen), viewport, 1e-4f);
        ExpectNear(camera.ViewportToWorldPoint(viewport), c.world, 1e-3f);
        Object::DestroyImmediate(camera.GetGameObject());
    }
}

// A ray through a screen point starts on the near plane and passes through every world point
// that shows at that pixel; orthographic rays all run along the camera's forward axis.
TEST_F(CameraTest, RaysPassThroughTheScreenPoint) {
    Camera& perspective = MakeCamera({0, 2, -5}, {10, 0, 0}, false);
    const Vector3 target{1.0f, 0.5f, 4.0f};
    const Vector3 screen = perspective.WorldToScreenPoint(target);
    const Ray ray = perspective.ScreenPointToRay(screen);
    // The dot product is the distance along the ray only if the direction has unit length. It
    // picks the point of the line nearest the target, which is the target itself only when the ray
    // passes through it.
    const float along = Vector3::Dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 1e-3f);
    EXPECT_NEAR(perspective.WorldToScreenPoint(ray.origin).z, 0.1f, 1e-4f);

    Camera& orthographic = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    const Ray ortho_ray = orthographic.ScreenPointToRay({0, 1080, 0});
    ExpectNear(ortho_ray.direction, {0, 0, 1}, 1e-5f);
    // The top-left pixel lies half a width left and half a height up, on the near plane at -10 +
    // 0.1 = -9.9.
    ExpectNear(ortho_ray.origin, {-5.0f * 16.0f / 9.0f, 5.0f, -9.9f}, 1e-3f);
}

// Cameras with a render target take their pixel size from it, not from the screen.
TEST_F(CameraTest, RenderTargetSetsThePixelSize) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    RenderTarget& target = RenderTarget::Create("Target", 64, 32);
    camera.SetTargetTexture(&target);
    EXPECT_EQ(camera.PixelWidth(), 64);
    EXPECT_EQ(camera.PixelHeight(), 32);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    // Aspect 2 makes the half width 5 * 2 = 10, so (10, 5) is the top-right corner.
    ExpectNear(camera.WorldToScreenPoint({10, 5, 0}), {64, 32, 10}, 1e-3f);
    // The target is destroyed while still set on the camera, which must then fall back to the
    // screen's width.
    Object::DestroyImmediate(target);
    EXPECT_EQ(camera.PixelWidth(), 1920);
}

}  // namespace
}  // namespace Engine

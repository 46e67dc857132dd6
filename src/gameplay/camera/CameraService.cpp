/*
 * Keeps a base pose for the current pixel size and turns it by the tilt before writing it to the
 * camera. UpdateAt drives this: RefreshLayout rebuilds the pose and HUD mode when the size
 * differs, then the tilt moves on, and the camera is written only if either changed.
 */
#include "gameplay/camera/CameraService.h"

#include "engine/core/Transform.h"
#include "gameplay/camera/CameraLayout.h"

namespace Lumivane::Gameplay::Camera {

CameraService::CameraService(CameraServiceSetup setup)
    : gameplay_camera_(setup.gameplayCamera), hud_camera_(setup.hudCamera), tilt_(setup.tilt) {
    for (Engine::Canvas* canvas : setup.hudCanvases) {
        hud_canvases_.emplace_back(canvas);
    }
}

// No real size equals -1, so the next UpdateAt lays out again even at an unchanged size, as a
// switch of target texture needs.
void CameraService::InvalidateLayout() {
    pixel_width_ = -1;
    pixel_height_ = -1;
}

void CameraService::UpdateAt(int time_ms) {
    Engine::Camera* camera = gameplay_camera_.Get();
    const bool relaid = camera != nullptr && RefreshLayout(*camera);
    // Runs without a camera too, so the tilt's clock keeps up with the song.
    const bool rolled = tilt_.UpdateAt(time_ms);
    if (camera == nullptr) {
        return;
    }
    Engine::Transform& transform = camera->GetTransform();
    if (relaid || rolled) {
        const Engine::Quaternion roll =
            Engine::Quaternion::AngleAxis(tilt_.Roll(), Engine::Vector3::Forward());
        // Turning the position as well swings the camera about the z axis through the origin
        // instead of only spinning the view.
        transform.SetPosition(roll * base_position_);
        transform.SetRotation(roll * base_rotation_);
    }
    // Read back on every update with a camera, so a value from SetPosition lasts only until then.
    position_ = transform.Position();
}

bool CameraService::RefreshLayout(Engine::Camera& camera) {
    const int width = camera.PixelWidth();
    const int height = camera.PixelHeight();
    if (width == pixel_width_ && height == pixel_height_) {
        return false;
    }
    pixel_width_ = width;
    pixel_height_ = height;
    const float k = CameraLayout::AspectFactor(width, height);
    base_position_ = CameraLayout::BasePosition(k);
    base_rotation_ = CameraLayout::BaseRotation(k);
    camera.SetFieldOfView(CameraLayout::kFieldOfView);

    if (Engine::Camera* hud_camera = hud_camera_.Get()) {
        const bool into_texture = camera.TargetTexture() != nullptr;
        hud_camera->SetEnabled(into_texture);
        for (const Engine::WeakHandle<Engine::Canvas>& handle : hud_canvases_) {
            if (Engine::Canvas* canvas = handle.Get()) {
                canvas->SetRenderMode(into_texture ? Engine::RenderMode::ScreenSpaceCamera
                                                   : Engine::RenderMode::ScreenSpaceOverlay);
                // Written back so the canvas takes up its new mode.
                canvas->SetSortingOrder(canvas->SortingOrder());
            }
        }
    }
    return true;
}

}  // namespace Lumivane::Gameplay::Camera

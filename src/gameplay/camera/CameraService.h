#pragma once

// Places the gameplay camera for the screen's shape, rolls it slightly while slides pull to one
// side, and draws the HUD canvases in the HUD camera when the gameplay camera renders into a
// texture (over the screen otherwise). The gameplay manager moves it to the song time each frame.
// Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "gameplay/camera/SlideTilt.h"
#include "gameplay/services/ICameraService.h"

namespace Lumivane::Gameplay::Camera {

// Scene data of the service.
struct CameraServiceSetup {
    Engine::Camera* gameplayCamera = nullptr;
    Engine::Camera* hudCamera = nullptr;
    std::vector<Engine::Canvas*> hudCanvases;
    SlideTiltSettings tilt;
};

class CameraService final : public Engine::Component, public ICameraService {
  public:
    explicit CameraService(CameraServiceSetup setup);

    Engine::Camera* Camera() const override { return gameplay_camera_.Get(); }
    Engine::Vector3 Position() const override { return position_; }
    void SetPosition(Engine::Vector3 position) { position_ = position; }
    void UpdateAt(int time_ms) override;
    void ReportTiltSource(const void* source, float x) override { tilt_.Report(source, x); }
    void InvalidateLayout() override;

    float Roll() const { return tilt_.Roll(); }

  private:
    // True when the pixel size changed and the base pose and HUD mode were redone.
    bool RefreshLayout(Engine::Camera& camera);

    Engine::WeakHandle<Engine::Camera> gameplay_camera_;
    Engine::WeakHandle<Engine::Camera> hud_camera_;
    std::vector<Engine::WeakHandle<Engine::Canvas>> hud_canvases_;
    SlideTilt tilt_;
    int pixel_width_ = -1;
    int pixel_height_ = -1;
    Engine::Vector3 base_position_;
    Engine::Quaternion base_rotation_ = Engine::Quaternion::Identity();
    Engine::Vector3 position_;
};

}  // namespace Lumivane::Gameplay::Camera

#pragma once

// Draws a scene's base cameras at a reduced resolution: below a render scale of 1 they render
// into one off-screen target of the screen's size times the scale, and an output camera of the
// compositor's own stretches that picture over the screen just after them. At a scale of 1 the
// base cameras draw straight to the screen and the output camera is off. Cameras that are not
// base cameras of a compositor (the UI) keep drawing at full resolution. The output quad lives on
// its own layer far from the scene, which the base cameras do not draw. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"

namespace Engine {

class HybridCameraCompositor final : public Component {
  public:
    // The layer of the output quad.
    static constexpr int kOutputLayer = 30;

    void AddBaseCamera(Camera& camera);

    float BaseCameraRenderScale() const { return render_scale_; }
    // Clamped to (0, 1]; NaN counts as 1. Takes effect at once.
    void SetBaseCameraRenderScale(float scale);

    // The target the base cameras draw into, null at a scale of 1.
    RenderTarget* Target() const { return target_.Get(); }
    Camera* OutputCamera() const { return output_camera_.Get(); }

  protected:
    void Awake() override;
    // Follows the screen's size before the frame is drawn.
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void Refresh();

    float render_scale_ = 1.0f;
    std::vector<WeakHandle<Camera>> base_cameras_;
    WeakHandle<RenderTarget> target_;
    WeakHandle<Camera> output_camera_;
    WeakHandle<GameObject> quad_;
    WeakHandle<Material> material_;
    WeakHandle<Mesh> mesh_;
};

}  // namespace Engine

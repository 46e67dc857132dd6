#pragma once

// The gameplay camera's conversions between screen pixels (origin bottom left), viewport points and
// world points, as the touch judge uses them: a snapshot of the engine camera that the camera
// service placed, or, in a scene without one (headless tools, tests), of where the camera service
// would place it for the screen's aspect ratio. A plain value; any thread, except OfGameplay.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Lumivane::Gameplay::Judgement {

struct ScreenRay {
    Engine::Vector3 origin;
    Engine::Vector3 direction;  // Unit length.
};

class TouchCamera {
  public:
    // The gameplay camera's layout for a screen of this many pixels.
    static TouchCamera ForScreen(Engine::Vector2 pixels);
    // The camera's pose, field of view and pixel size as they are now.
    static TouchCamera Of(const Engine::Camera& camera);
    // The camera of the registry's camera service when the scene has one, else the layout for a
    // screen of fallback_pixels. Main thread only.
    static TouchCamera OfGameplay(Engine::Vector2 fallback_pixels);

    TouchCamera(Engine::Vector3 position,
                Engine::Quaternion rotation,
                float field_of_view_degrees,
                Engine::Vector2 pixels);

    Engine::Vector3 Position() const { return position_; }
    Engine::Vector3 Forward() const { return forward_; }
    Engine::Vector2 Pixels() const { return pixels_; }

    ScreenRay ScreenPointToRay(Engine::Vector2 screen) const;
    // x and y in pixels, z the depth along the forward axis (<= 0 behind the camera).
    Engine::Vector3 WorldToScreenPoint(Engine::Vector3 world) const;
    // x and y in [0, 1] on screen, z the depth.
    Engine::Vector3 WorldToViewportPoint(Engine::Vector3 world) const;

  private:
    Engine::Vector3 position_;
    Engine::Vector3 right_;
    Engine::Vector3 up_;
    Engine::Vector3 forward_;
    float tan_half_fov_;
    Engine::Vector2 pixels_;
};

}  // namespace Lumivane::Gameplay::Judgement

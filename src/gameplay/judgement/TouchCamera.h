#pragma once

// The gameplay camera's conversions between screen pixels (origin bottom left), viewport points and
// world points, as the touch judge uses them. Until the engine has a camera to read, it is built
// from the gameplay camera's layout for the screen's aspect ratio: at (0, 5.5 + k, -6.5 - 3.5 k),
// pitched down by 18 - 4 k degrees, 60 degrees of vertical field of view, k the aspect factor.
// A plain value; any thread.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Lumivane::Gameplay::Judgement {

struct ScreenRay {
    Engine::Vector3 origin;
    Engine::Vector3 direction;  // Unit length.
};

class TouchCamera {
  public:
    // The gameplay camera's layout for a screen of this many pixels.
    static TouchCamera ForScreen(Engine::Vector2 pixels);

    TouchCamera(Engine::Vector3 position,
                float pitch_degrees,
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

#pragma once

// The start scene camera's slow sway: after every update of the frame, the rotation taken at
// creation is turned by small yaw, pitch and roll sines of their own periods. Angles in degrees,
// periods in seconds of scaled time. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace Lumivane::Scenes::StartScene {

class StartSceneCameraMotion final : public Engine::Component {
  public:
    // Scene data.
    struct Fields {
        float yawAmplitude = 0.3f;
        float pitchAmplitude = 0.15f;
        float rollAmplitude = 0.25f;
        float yawPeriod = 6.0f;
        float pitchPeriod = 9.5f;
        float rollPeriod = 7.5f;
    };

    explicit StartSceneCameraMotion(Fields fields) : fields_(fields) {}

    // The Euler angles (degrees) of the sway after `elapsed` seconds.
    Engine::Vector3 SwayAngles(double elapsed) const;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    Fields fields_;
    Engine::Quaternion base_;
    double elapsed_ = 0.0;  // s
};

}  // namespace Lumivane::Scenes::StartScene

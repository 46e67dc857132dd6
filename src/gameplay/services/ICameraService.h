#pragma once

// The gameplay camera: its movement along the chart and the tilt that held slides ask for. Main
// thread only.

#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Lumivane::Gameplay {

class ICameraService {
  public:
    virtual ~ICameraService() = default;

    // Null while the scene has none.
    virtual Engine::Camera* Camera() const = 0;
    virtual Engine::Vector3 Position() const = 0;
    virtual void UpdateAt(int time_ms) = 0;
    // A source is identified by its address only; it is never dereferenced.
    virtual void ReportTiltSource(const void* source, float x) = 0;
    virtual void InvalidateLayout() = 0;
};

}  // namespace Lumivane::Gameplay

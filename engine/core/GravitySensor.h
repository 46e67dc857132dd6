#pragma once

// A device that measures the direction of gravity in the device's own axes, in units of
// standard gravity (a phone held upright and still reads about (0, -1, 0)). A sensor is read
// only while enabled; one that was unplugged is no longer attached. Devices are shared through
// GravitySensors, and code that adopts one keeps a std::weak_ptr. Main thread only.

#include "engine/math/Vector3.h"

namespace Engine {

class GravitySensor {
  public:
    virtual ~GravitySensor() = default;

    virtual bool IsAttached() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // The latest reading; zero while disabled.
    virtual Vector3 Gravity() const = 0;
};

}  // namespace Engine

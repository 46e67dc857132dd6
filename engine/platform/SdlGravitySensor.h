#pragma once

// A phone's accelerometer through SDL's sensor API, read as the direction of gravity: SDL
// reports the reaction to gravity in m/s² (upright and still: +9.8 on y), so the reading is its
// negation in units of standard gravity. It includes the device's own acceleration; a shaken
// phone reads more or less than 1, which readers treat as invalid. Opened while enabled. The
// window platform adds every accelerometer SDL lists at start-up and removes them at shutdown;
// desktops and the headless runs usually have none. Main thread only.

#include <SDL.h>

#include <memory>

#include "engine/core/GravitySensor.h"

namespace Engine {

class SdlGravitySensor final : public GravitySensor {
  public:
    // SDL lists sensors once, at start-up, so a device index stays valid.
    explicit SdlGravitySensor(int device_index) : device_index_(device_index) {}
    ~SdlGravitySensor() override { Disable(); }

    bool IsAttached() const override { return attached_; }
    bool IsEnabled() const override { return sensor_ != nullptr; }
    void Enable() override;
    void Disable() override;
    Vector3 Gravity() const override;

    // Starts SDL's sensor subsystem and adds each accelerometer to GravitySensors.
    static void AddAvailable();
    // Removes them again and stops the subsystem.
    static void RemoveAll();

  private:
    int device_index_;
    SDL_Sensor* sensor_ = nullptr;
    bool attached_ = true;
};

}  // namespace Engine

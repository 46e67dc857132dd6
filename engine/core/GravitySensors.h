#pragma once

// The gravity sensors the platform found, with the current one (the last added and still
// attached) and a notification for each change. A platform without sensors (a desktop, the
// headless runs) has none; tests add scripted ones. Main thread only.

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/GravitySensor.h"

namespace Engine {

enum class InputDeviceChange { Added, Removed, Disconnected, Reconnected };

class GravitySensors {
  public:
    // The current sensor, or null.
    static std::shared_ptr<GravitySensor> Current();

    // The platform's reports; each raises DeviceChanged after the list has changed.
    static void Add(std::shared_ptr<GravitySensor> sensor);
    static void Remove(const GravitySensor& sensor);
    static void Report(const std::shared_ptr<GravitySensor>& sensor, InputDeviceChange change);

    using Device = const std::shared_ptr<GravitySensor>&;
    static Event<Device, InputDeviceChange>& DeviceChanged() { return device_changed_; }

    // Forgets every sensor and handler (tests).
    static void Reset();

  private:
    static inline std::vector<std::shared_ptr<GravitySensor>> sensors_;
    static inline Event<Device, InputDeviceChange> device_changed_;
};

}  // namespace Engine

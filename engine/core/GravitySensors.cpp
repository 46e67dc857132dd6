/*
 * Keeps the platform's gravity sensors in the order they were added and raises an event for each
 * reported change.
 */
#include "engine/core/GravitySensors.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<GravitySensor> GravitySensors::Current() {
    // Detached sensors stay listed: with A then B added and B detached, A is current until B is
    // attached again.
    for (auto it = sensors_.rbegin(); it != sensors_.rend(); ++it) {
        if ((*it)->IsAttached())
            return *it;
    }
    return nullptr;
}

void GravitySensors::Add(std::shared_ptr<GravitySensor> sensor) {
    sensors_.push_back(sensor);
    device_changed_.Raise(sensor, InputDeviceChange::Added);
}

void GravitySensors::Remove(const GravitySensor& sensor) {
    const auto it =
        std::find_if(sensors_.begin(), sensors_.end(), [&](const auto& s) { return s.get() == &sensor; });
    // Removing a sensor that is not listed raises no event.
    if (it == sensors_.end())
        return;
    // Kept alive through the notification, so handlers can still compare and read it.
    const std::shared_ptr<GravitySensor> removed = *it;
    sensors_.erase(it);
    device_changed_.Raise(removed, InputDeviceChange::Removed);
}

// Only notifies; the list stays as it is.
void GravitySensors::Report(const std::shared_ptr<GravitySensor>& sensor, InputDeviceChange change) {
    device_changed_.Raise(sensor, change);
}

void GravitySensors::Reset() {
    sensors_.clear();
    device_changed_.Clear();
}

}  // namespace Engine

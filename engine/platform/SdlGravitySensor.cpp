/*
 * Finds SDL's accelerometers, registers each as a gravity sensor and opens its device only while
 * enabled. Gravity returns a zero vector when the sensor is closed or cannot be read.
 */
#include "engine/platform/SdlGravitySensor.h"

#include <vector>

#include "engine/core/GravitySensors.h"

namespace Engine {
namespace {

// Weak, so this list does not keep sensors alive; it only records which ones RemoveAll must
// withdraw.
std::vector<std::weak_ptr<SdlGravitySensor>>& Added() {
    static std::vector<std::weak_ptr<SdlGravitySensor>> added;
    return added;
}

}  // namespace

void SdlGravitySensor::Enable() {
    // SDL counts repeated opens, so opening once matches the single close in Disable.
    if (sensor_ == nullptr)
        sensor_ = SDL_SensorOpen(device_index_);
}

void SdlGravitySensor::Disable() {
    if (sensor_ != nullptr)
        SDL_SensorClose(sensor_);
    sensor_ = nullptr;
}

Vector3 SdlGravitySensor::Gravity() const {
    float data[3] = {};
    if (sensor_ == nullptr || SDL_SensorGetData(sensor_, data, 3) != 0)
        return {};
    // Upright and still, y reads about 9.81 m/s² and becomes -1.
    return {-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY,
            -data[2] / SDL_STANDARD_GRAVITY};
}

void SdlGravitySensor::AddAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        return;
    for (int index = 0; index < SDL_NumSensors(); ++index) {
        if (SDL_SensorGetDeviceType(index) != SDL_SENSOR_ACCEL)
            continue;
        auto sensor = std::make_shared<SdlGravitySensor>(index);
        Added().push_back(sensor);
        GravitySensors::Add(std::move(sensor));
    }
}

void SdlGravitySensor::RemoveAll() {
    for (const std::weak_ptr<SdlGravitySensor>& added : Added()) {
        if (std::shared_ptr<SdlGravitySensor> sensor = added.lock()) {
            // Anyone still holding the sensor sees it detached, and its device is closed before
            // the subsystem stops.
            sensor->attached_ = false;
            sensor->Disable();
            GravitySensors::Remove(*sensor);
        }
    }
    Added().clear();
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

}  // namespace Engine

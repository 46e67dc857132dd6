/*
 * Adds up frame time and rebuilds the rotation from the captured base in LateUpdate, so rounding
 * errors do not pile up from frame to frame.
 */
#include "scenes/start_scene/StartSceneCameraMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Time.h"
#include "engine/core/Transform.h"

namespace Lumivane::Scenes::StartScene {
namespace {

// Keeps the division finite: a zero or negative period counts as 0.01 s.
constexpr float kMinPeriod = 0.01f;
// In radians. Pitch and yaw start at zero, while roll starts at sin(1.1), about 0.89 of its
// amplitude.
constexpr double kRollPhase = 1.1;

}  // namespace

Engine::Vector3 StartSceneCameraMotion::SwayAngles(double elapsed) const {
    const double a = 2.0 * std::numbers::pi * elapsed;
    const auto wave = [a](float amplitude, float period, double phase) {
        return amplitude * static_cast<float>(std::sin(a / std::max(period, kMinPeriod) + phase));
    };
    return {wave(fields_.pitchAmplitude, fields_.pitchPeriod, 0.0),
            wave(fields_.yawAmplitude, fields_.yawPeriod, 0.0),
            wave(fields_.rollAmplitude, fields_.rollPeriod, kRollPhase)};
}

void StartSceneCameraMotion::Awake() {
    base_ = GetTransform().LocalRotation();
}

void StartSceneCameraMotion::LateUpdate() {
    elapsed_ += Engine::Time::DeltaTime();
    GetTransform().SetLocalRotation(base_ * Engine::Quaternion::Euler(SwayAngles(elapsed_)));
}

}  // namespace Lumivane::Scenes::StartScene

/*
 * Turns two rings a little each frame by composing a z rotation onto the one they already have, so
 * the pose accumulates from whatever rotation the scene gave them.
 */
#include "scenes/main_scene/TriangleAndRingDecoration.h"

#include "engine/base/Time.h"
#include "engine/math/Quaternion.h"

namespace Lumivane::Scenes::MainScene {
namespace {

void Turn(Engine::Transform* ring, float degrees) {
    if (ring != nullptr)
        ring->SetLocalRotation(ring->LocalRotation() * Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

}  // namespace

void TriangleAndRingDecoration::Update() {
    const float dt = Engine::Time::DeltaTime();
    // At a speed of 90, a frame of 0.02 s turns the ring by 1.8 degrees.
    Turn(fields_.outerRingTransform.Get(), dt * static_cast<float>(fields_.outerRingRotateSpeed));
    Turn(fields_.innerRingTransform.Get(), -dt * static_cast<float>(fields_.innerRingRotateSpeed));
}

}  // namespace Lumivane::Scenes::MainScene

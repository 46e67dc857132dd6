#pragma once

// The volume component of the start scene's height fog: how thick it is, where it starts and how
// fast it thins with height, its colour, and the sun shafts that brighten it towards a direction.
// Post-processing volumes blend it; StartBackgroundFogFeature draws it. Main thread only.

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ClampedFloatParameter.h"
#include "engine/render/VolumeComponent.h"
#include "engine/render/VolumeParameter.h"

namespace Lumivane::Scenes::StartScene::Rendering {

class StartBackgroundFogVolume final : public Engine::VolumeComponent {
  public:
    StartBackgroundFogVolume() {
        SetParameters({&density, &heightStart, &heightFalloff, &fogColor, &sunShaftDirection,
                       &sunShaftStrength, &sunShaftFalloff});
    }

    // In effect: active with some density.
    bool IsActive() const { return Active() && density.Value() > 0.0f; }

    std::unique_ptr<Engine::VolumeComponent> CreateDefault() const override {
        return std::make_unique<StartBackgroundFogVolume>();
    }

    // Per world unit at the start height.
    Engine::ClampedFloatParameter density{0.006f, 0.0f, 1.0f};
    // World height where the density is as given; above it the fog thins.
    Engine::ClampedFloatParameter heightStart{0.0f, -500.0f, 500.0f};
    // Per world unit of height.
    Engine::ClampedFloatParameter heightFalloff{0.02f, 0.0f, 1.0f};
    Engine::VolumeParameter<Engine::Color> fogColor{Engine::Color{0.92f, 0.92f, 0.92f, 1.0f}};
    // World direction towards the light; one without length gives no shafts.
    Engine::VolumeParameter<Engine::Vector3> sunShaftDirection{Engine::Vector3{0.0f, 0.15f, 1.0f}};
    Engine::ClampedFloatParameter sunShaftStrength{0.0f, 0.0f, 4.0f};
    // Higher is a tighter glow around the direction.
    Engine::ClampedFloatParameter sunShaftFalloff{6.0f, 0.0f, 64.0f};
};

}  // namespace Lumivane::Scenes::StartScene::Rendering

#pragma once

// The render pass of the start scene's fog. For a camera whose blended volumes hold an active
// StartBackgroundFogVolume it computes fog factors at a reduced resolution (the divisor per axis)
// from the camera depth texture, then composites fog colour and sun shafts over the camera's
// picture into a new colour texture, which becomes the camera's picture for the rest of the frame.
// StartBackgroundFogFeature configures and records it. Main thread only.

#include "engine/core/WeakHandle.h"
#include "engine/render/Material.h"
#include "engine/render/RenderStage.h"

namespace Engine {
class RenderContext;
}

namespace Lumivane::Scenes::StartScene::Rendering {

struct FactorTextureSize {
    int width;
    int height;
    friend bool operator==(const FactorTextureSize&, const FactorTextureSize&) = default;
};

class StartBackgroundFogPass {
  public:
    // The factor texture for a colour texture of that size: each side divided by the divisor,
    // rounded up, at least 1.
    static FactorTextureSize FactorSize(int color_width, int color_height, int divisor);
    // Whether the context's camera's blended stack holds the fog in effect within its volume mask.
    static bool FogInEffect(const Engine::RenderContext& context);

    void Configure(Engine::Material& material, Engine::RenderStage event, int divisor);
    Engine::RenderStage Event() const { return event_; }
    int Divisor() const { return divisor_; }

    // Records the factor and composite passes, and the depth copy when the camera depth texture
    // and the frame's depth differ in size; nothing without material, colour or depth texture.
    void Record(Engine::RenderContext& context);

  private:
    Engine::WeakHandle<Engine::Material> material_;
    Engine::RenderStage event_ = Engine::RenderStage::AfterSkybox;
    int divisor_ = 4;
};

}  // namespace Lumivane::Scenes::StartScene::Rendering

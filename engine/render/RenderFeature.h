#pragma once

// A part of the render pipeline that adds draw passes at one stage of every camera's frame
// (the note layers, for example). The pipeline owns its features. Main thread only.

#include "engine/render/RenderStage.h"

namespace Engine {

class Camera;
class RenderContext;

class RenderFeature {
  public:
    virtual ~RenderFeature() = default;

    virtual RenderStage Stage() const = 0;
    // Runs for every camera before any stage is recorded: the place to ask the context for an
    // intermediate colour or the camera depth texture.
    virtual void Setup(RenderContext& /*context*/) {}
    // Records the feature's passes for the context's camera.
    virtual void Record(RenderContext& context) = 0;
};

}  // namespace Engine

#pragma once

// The frame's draw order for each camera: the fixed stages of RenderStage in order, with the
// built-in opaque and transparent lists of default-tagged passes, the post-processing passes and,
// at each stage, the passes of the features placed there (in the order they were added). Before
// the stages, the volumes are blended for the camera's volume layer mask
// (VolumeManager::Stack) and the features set up; the camera depth texture, when asked for, is
// copied after the Opaques stage. Before a camera's target is bound
// and cleared, the begin-camera event lets handlers run command buffers that draw into targets of
// their own for that camera. It only records; the GL device draws what it records. Main thread
// only.

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/LensDistortionPass.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderFeature.h"

namespace Engine {

class Camera;

class RenderPipeline {
  public:
    // The pipeline the game's frames are drawn with.
    static RenderPipeline& Default();

    void AddFeature(std::unique_ptr<RenderFeature> feature);
    // Drops every feature (between test cases and at shutdown).
    void ClearFeatures() { features_.clear(); }
    const std::vector<std::unique_ptr<RenderFeature>>& Features() const { return features_; }

    // Raised at the start of every camera's rendering with a context for that camera; draws the
    // handlers add (ExecuteCommandBuffer) run before the camera clears its own target.
    Event<RenderContext&> BeginCameraRendering;
    // Raised by the device once per drawn frame after every camera, with the window's framebuffer
    // bound: immediate-mode overlays (debug views) draw here through Graphics.
    Event<> Repaint;

    // Fills draws with what the begin-camera handlers add for the camera.
    void BeginCamera(const Camera& camera, std::vector<DrawCommand>& draws);
    // Fills draws with the camera's frame.
    void Record(const Camera& camera, std::vector<DrawCommand>& draws);
    // The context of the last recorded frame, for the device to find its intermediate textures.
    const RenderContext& Context() const { return context_; }

  private:
    std::vector<std::unique_ptr<RenderFeature>> features_;
    RenderContext context_;
    LensDistortionPass lens_distortion_;
};

}  // namespace Engine

#pragma once

// The render feature that draws every note layer after the transparent objects, in a fixed order:
// tracks, short notes, long-note sides, long-note bodies (counted in the stencil), the screen pass
// limited to where at most two bodies overlap, long-note lines and note particles. Overlay cameras
// get no note pass. The product composition needs several render targets with separate blending,
// which the GL 3.3 device here does not offer, so the platform check answers no and the standard
// path draws. The long-note batch writes the shared statics each frame. Main thread only.

#include "engine/core/WeakHandle.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderFeature.h"
#include "gameplay/render/notes/NoteRenderPath.h"

namespace Engine {
class Camera;
class Shader;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {

class NoteRenderFeature final : public Engine::RenderFeature {
  public:
    // Written by the long-note batch.
    static inline Engine::WeakHandle<Engine::Shader> LongNoteShader;
    static inline Engine::WeakHandle<Engine::Camera> Camera;
    static inline float Coverage = 0.0f;
    static inline Engine::Vector4 ScreenRect;
    static inline bool BoundedResolve = false;

    explicit NoteRenderFeature(unsigned layer_mask = ~0u) : layer_mask_(layer_mask) {}

    Engine::RenderStage Stage() const override { return Engine::RenderStage::AfterTransparents; }
    void Record(Engine::RenderContext& context) override;
    // The path this frame would take for the camera.
    NoteRenderPathKind PathFor(const Engine::Camera& camera) const;
    // Several targets with separate blending and 8-bit RGBA targets that blend.
    static bool PlatformSupportsProduct() { return false; }

  private:
    void RecordStandard(Engine::RenderContext& context);

    unsigned layer_mask_;
};

}  // namespace Lumivane::Gameplay::Render

#pragma once

// The "NoteParticle" stage of the pipeline: after a camera's transparent objects it draws, back
// to front, every renderer whose material has a pass tagged "NoteParticle" (the gameplay's hit
// and judgement effects). ParticleShaders makes such a material. Main thread only.

#include "engine/render/RenderFeature.h"

namespace Engine {

class Shader;

class ParticleRenderFeature final : public RenderFeature {
  public:
    static constexpr const char* kPassTag = "NoteParticle";

    RenderStage Stage() const override { return RenderStage::AfterTransparents; }
    void Record(RenderContext& context) override;

    // "Particles/NoteParticle": vertex colour times the main texture, blended with straight
    // alpha, in the "NoteParticle" pass.
    static Shader& NoteParticleShader();
};

}  // namespace Engine

/*
 * Records the draw of the renderers that carry the particle pass tag, and supplies a shader with
 * such a pass, building it only when the lookup by name finds none.
 */
#include "engine/particles/ParticleRenderFeature.h"

#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"

namespace Engine {

void ParticleRenderFeature::Record(RenderContext& context) {
    context.SetPassName(kPassTag);
    context.DrawRenderers(kPassTag, RendererFilter{}, SortCriteria::CommonTransparent);
}

Shader& ParticleRenderFeature::NoteParticleShader() {
    if (Shader* shader = Shader::Find("Particles/NoteParticle"))
        return *shader;
    // The sprite shader's pass, moved to the particle stage.
    const Shader& sprites = *Shader::Find("Sprites/Default");
    // A copy, so the new tag and defines leave the sprite shader untouched. "Sprites/Default" must
    // exist by now.
    ShaderPass pass = sprites.Pass(0);
    pass.tag = kPassTag;
    pass.defines = {"TEXTURED", "VERTEX_COLOR"};
    return Shader::Create("Particles/NoteParticle", {pass}, Shader::kTransparentQueue,
                          {{"_Color", {1, 1, 1, 1}}, {"_MainTex_ST", {1, 1, 0, 0}}});
}

}  // namespace Engine

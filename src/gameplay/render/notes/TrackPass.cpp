/*
 * Draws the track renderers tag by tag, one DrawRenderers call per entry of kTags; because the
 * loop follows the array, its order fixes which layer is laid over which, and sorting works only
 * within a tag.
 */
#include "gameplay/render/notes/TrackPass.h"

#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"

namespace Lumivane::Gameplay::Render {

void TrackPass::Draw(Engine::RenderContext& context, unsigned layer_mask) {
    // Interned once; the ids are stable for the run.
    static const std::array<int, 4> ids = {
        Engine::Shader::PropertyToID(kTags[0]), Engine::Shader::PropertyToID(kTags[1]),
        Engine::Shader::PropertyToID(kTags[2]), Engine::Shader::PropertyToID(kTags[3])};
    for (const int id : ids) {
        context.DrawRenderers(id, Engine::RendererFilter::Transparent(layer_mask),
                              Engine::SortCriteria::CommonTransparent);
    }
}

}  // namespace Lumivane::Gameplay::Render

#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

void RenderContext::Begin(const Camera& camera, std::vector<DrawCommand>& draws) {
    camera_ = &camera;
    draws_ = &draws;
    draws.clear();
    pass_name_ = "";
}

void RenderContext::DrawRenderers(std::string_view tag,
                                  const RendererFilter& filter,
                                  SortCriteria sort,
                                  const std::optional<StencilState>& stencil_override) {
    DrawRenderers(Shader::PropertyToID(tag), filter, sort, stencil_override);
}

void RenderContext::DrawRenderers(int tag_id,
                                  const RendererFilter& filter,
                                  SortCriteria sort,
                                  const std::optional<StencilState>& stencil_override) {
    candidates_.clear();
    const unsigned layer_mask = filter.layer_mask & camera_->CullingMask();
    const std::vector<Renderer*>& renderers = Renderer::AllEnabled();
    for (std::size_t r = 0; r < renderers.size(); ++r) {
        Renderer* renderer = renderers[r];
        const int layer = renderer->GetGameObject().Layer();
        if (layer < 0 || layer > 31 || (layer_mask & (1u << layer)) == 0)
            continue;
        renderer->PrepareForDraw();
        const Mesh* mesh = renderer->DrawMesh();
        if (mesh == nullptr || mesh->IndexCount() == 0)
            continue;
        const int materials = std::min(renderer->MaterialCount(), mesh->SubMeshCount());
        bool distance_known = false;
        float distance = 0.0f;
        for (int m = 0; m < materials; ++m) {
            const Material* material = renderer->GetMaterial(m);
            const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
            if (shader == nullptr || !material->IsPassTagEnabled(tag_id))
                continue;
            const int queue = material->RenderQueue();
            if (queue < filter.queue_min || queue > filter.queue_max)
                continue;
            for (int p = 0; p < shader->PassCount(); ++p) {
                if (shader->PassTagId(p) != tag_id)
                    continue;
                if (!distance_known) {
                    distance = camera_->SortDistance(renderer->WorldBounds().center);
                    distance_known = true;
                }
                candidates_.push_back(
                    {renderer, m, p, queue, distance, static_cast<int>(candidates_.size())});
            }
        }
    }
    if (sort == SortCriteria::CommonTransparent) {
        std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
            if (a.renderer->SortingLayerValue() != b.renderer->SortingLayerValue())
                return a.renderer->SortingLayerValue() < b.renderer->SortingLayerValue();
            if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
                return a.renderer->SortingOrder() < b.renderer->SortingOrder();
            if (a.queue != b.queue)
                return a.queue < b.queue;
            if (a.distance != b.distance)
                return a.distance > b.distance;
            return a.order < b.order;
        });
    } else {
        std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
            if (a.queue != b.queue)
                return a.queue < b.queue;
            if (a.distance != b.distance)
                return a.distance < b.distance;
            return a.order < b.order;
        });
    }
    const std::size_t first = draws_->size();
    for (const Candidate& candidate : candidates_) {
        DrawCommand& draw = draws_->emplace_back();
        draw.mesh = candidate.renderer->DrawMesh();
        draw.sub_mesh = candidate.material_index;
        draw.material = candidate.renderer->GetMaterial(candidate.material_index);
        draw.pass_index = candidate.pass_index;
        draw.object_to_world = candidate.renderer->GetTransform().LocalToWorldMatrix();
        draw.stencil_override = stencil_override;
        draw.main_texture_override = candidate.renderer->MainTextureOverride();
        draw.user_value = candidate.renderer->ShaderUserValue();
        draw.pass_name = pass_name_;
    }
    batcher_.Merge(*camera_, *draws_, first);
}

void RenderContext::DrawMesh(Mesh& mesh,
                             int sub_mesh,
                             const Material& material,
                             int pass_index,
                             const Matrix4x4& matrix) {
    DrawCommand& draw = draws_->emplace_back();
    draw.mesh = &mesh;
    draw.sub_mesh = sub_mesh;
    draw.material = &material;
    draw.pass_index = pass_index;
    draw.object_to_world = matrix;
    draw.pass_name = pass_name_;
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    draws_->insert(draws_->end(), buffer.Draws().begin(), buffer.Draws().end());
}

}  // namespace Engine

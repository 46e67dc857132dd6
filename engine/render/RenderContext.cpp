/*
 * Turns the recording calls for one camera into commands appended to the caller's draw list. Begin
 * must come first, as it sets the camera and list pointers the other methods use; BeginStages,
 * CopyCameraDepth and EndStages then act only if intermediate textures were requested. A renderer
 * list goes from passes gathered by tag, through filtered and sorted candidates, to draws handed
 * to the batcher. The target pool, the built-in materials and the scratch vectors outlive a
 * camera, while the current textures are forgotten at each Begin.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// Frames a pooled target may stay unused before it is destroyed.
constexpr std::int64_t kPoolFrames = 3;

}  // namespace

// Keeps pointers to both arguments, so the camera and the list must stay alive while recording
// goes on.
void RenderContext::Begin(const Camera& camera, std::vector<DrawCommand>& draws) {
    camera_ = &camera;
    draws_ = &draws;
    draws.clear();
    pass_name_ = "";
    passes_gathered_ = false;
    wants_color_ = wants_depth_ = false;
    intermediate_color_ = intermediate_depth_ = active_color_ = camera_depth_ = nullptr;
    const std::int64_t frame = Time::FrameCount();
    // References handed out for the previous camera may be reused from here on. A target last used
    // in frame 10 is kept through frame 13 and destroyed in frame 14, as 14 - 10 > 3.
    for (PooledTarget& pooled : pool_) {
        pooled.in_use = false;
        RenderTarget* target = pooled.target.Get();
        if (target != nullptr && frame - pooled.last_frame > kPoolFrames) {
            Object::Destroy(*target);
            // The entry itself stays, with an empty handle, for GetTemporary to refill.
            pooled.target.Reset();
        }
    }
}

// Without a colour request the intermediate pointers stay null, and AddDraw then records a null
// target, which stands for the camera's own.
void RenderContext::BeginStages() {
    if (!wants_color_)
        return;
    // The lower bound of 1 keeps an empty viewport from asking for a target of size zero.
    const int width = std::max(1, camera_->PixelWidth());
    const int height = std::max(1, camera_->PixelHeight());
    const RenderTarget* target = camera_->TargetTexture();
    const RenderTargetFormat format = target != nullptr ? target->Format() : RenderTargetFormat::RGBA8;
    intermediate_color_ = &GetTemporary("Camera Color", width, height, format);
    intermediate_depth_ = &GetTemporary("Camera Depth", width, height, RenderTargetFormat::DepthStencil);
    active_color_ = intermediate_color_;
}

// The source is the intermediate depth texture, which exists only along with the colour one; this
// is why RequireDepthTexture asks for both. Later draws keep testing against the original while
// passes read the copy.
void RenderContext::CopyCameraDepth() {
    if (!wants_depth_ || intermediate_depth_ == nullptr)
        return;
    camera_depth_ = &GetTemporary("Camera Depth Texture", intermediate_depth_->Width(),
                                  intermediate_depth_->Height(), RenderTargetFormat::Depth);
    CopyDepth(*intermediate_depth_, *camera_depth_);
}

// Reads active_color_ and not intermediate_color_, so a texture that a pass put in its place is
// what reaches the camera. No target is set on the draw, unlike in Blit, because it goes to the
// camera's own.
void RenderContext::EndStages() {
    if (active_color_ == nullptr)
        return;
    DrawCommand& draw = draws_->emplace_back();
    draw.material = &BuiltinMaterial(copy_material_, "Hidden/BlitCopy");
    draw.main_texture_override = active_color_;
    draw.procedural_vertex_count = 3;
    draw.pass_name = "FinalBlit";
}

RenderTarget& RenderContext::GetTemporary(std::string_view name,
                                          int width,
                                          int height,
                                          RenderTargetFormat format,
                                          bool depth_buffer) {
    // The name takes no part in the match, so a reused target keeps the name it was made with. The
    // own depth buffer is compared only for targets that are not depth targets themselves. in_use
    // keeps two equal requests within one camera from sharing a target.
    for (PooledTarget& pooled : pool_) {
        RenderTarget* target = pooled.target.Get();
        if (pooled.in_use || target == nullptr || target->Width() != width || target->Height() != height ||
            target->Format() != format || (!target->IsDepth() && target->HasDepthBuffer() != depth_buffer))
            continue;
        pooled.in_use = true;
        pooled.last_frame = Time::FrameCount();
        return *target;
    }
    RenderTarget& target = RenderTarget::Create(name, width, height);
    target.SetFormat(format);
    target.SetHasDepthBuffer(depth_buffer);
    // Entries emptied by Begin, or whose target was destroyed elsewhere, are filled before the
    // pool grows.
    for (PooledTarget& pooled : pool_)
        if (pooled.target.Get() == nullptr) {
            pooled = {target, true, Time::FrameCount()};
            return target;
        }
    pool_.push_back({target, true, Time::FrameCount()});
    return target;
}

// Does not go through AddDraw, since the draw goes to destination and leaves the active colour
// texture as it is. Three procedural vertices, one triangle, take the place of a mesh.
void RenderContext::Blit(Texture* source,
                         RenderTarget& destination,
                         const Material& material,
                         int pass_index) {
    DrawCommand& draw = draws_->emplace_back();
    draw.material = &material;
    draw.pass_index = pass_index;
    draw.main_texture_override = source;
    draw.procedural_vertex_count = 3;
    draw.target = &destination;
    draw.pass_name = pass_name_;
}

void RenderContext::CopyDepth(RenderTarget& source, RenderTarget& destination) {
    Blit(&source, destination, BuiltinMaterial(copy_depth_material_, "Hidden/CopyDepth"), 0);
}

// Makes the material on first use, and again if the one the handle referred to is gone.
Material& RenderContext::BuiltinMaterial(WeakHandle<Material>& material, const char* shader) {
    if (Material* made = material.Get())
        return *made;
    Material& made = Material::Create(Shader::Find(shader), shader);
    material = made;
    return made;
}

// The target is fixed at recording time, so SetActiveColorTexture affects only draws added after
// it. The returned reference is good until the next append, which may move the list's storage.
DrawCommand& RenderContext::AddDraw() {
    DrawCommand& draw = draws_->emplace_back();
    draw.target = active_color_;
    draw.depth_target = intermediate_depth_;
    draw.pass_name = pass_name_;
    return draw;
}

void RenderContext::DrawRenderers(std::string_view tag,
                                  const RendererFilter& filter,
                                  SortCriteria sort,
                                  const std::optional<StencilState>& stencil_override) {
    DrawRenderers(Shader::PropertyToID(tag), filter, sort, stencil_override);
}

// The pointer goes into tag_ranges_, so it must not be kept across a push_back there.
RenderContext::TagRange* RenderContext::FindTag(int tag_id) {
    for (TagRange& range : tag_ranges_)
        if (range.tag_id == tag_id)
            return &range;
    return nullptr;
}

// A counting sort by tag: the first loop collects the passes and counts them per tag, the later
// ones turn counts into positions and place each pass. It keeps the gathering order, so one
// renderer's passes stay adjacent within a tag, which DrawRenderers relies on to handle a renderer
// in one go.
void RenderContext::GatherTaggedPasses() {
    gathered_.clear();
    tag_ranges_.clear();
    for (Renderer* renderer : Renderer::AllEnabled()) {
        const int layer = renderer->GetGameObject().Layer();
        // The layer becomes a shift count on a 32-bit mask in DrawRenderers, where a value outside
        // 0 to 31 would be undefined.
        if (layer < 0 || layer > 31)
            continue;
        for (int m = 0; m < renderer->MaterialCount(); ++m) {
            const Material* material = renderer->GetMaterial(m);
            const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
            if (shader == nullptr)
                continue;
            const int queue = material->RenderQueue();
            for (int p = 0; p < shader->PassCount(); ++p) {
                const int tag_id = shader->PassTagId(p);
                if (!material->IsPassTagEnabled(tag_id))
                    continue;
                gathered_.push_back({tag_id, {renderer, layer, m, p, queue}});
                TagRange* range = FindTag(tag_id);
                // Until the positions are worked out below, end holds the number of passes and
                // begin is unused.
                if (range == nullptr)
                    tag_ranges_.push_back({tag_id, 0, 1});
                else
                    ++range->end;
            }
        }
    }
    // A tag's passes go together, in the order they were gathered.
    int begin = 0;
    // Counts of 3 and 2 give begins of 0 and 3. Each end restarts at its begin and moves up as
    // passes are placed, finishing at 3 and 5.
    for (TagRange& range : tag_ranges_) {
        const int count = range.end;
        range.begin = range.end = begin;
        begin += count;
    }
    tagged_passes_.resize(gathered_.size());
    for (const auto& [tag_id, pass] : gathered_) {
        tagged_passes_[static_cast<std::size_t>(FindTag(tag_id)->end++)] = pass;
    }
    passes_gathered_ = true;
}

void RenderContext::DrawRenderers(int tag_id,
                                  const RendererFilter& filter,
                                  SortCriteria sort,
                                  const std::optional<StencilState>& stencil_override) {
    candidates_.clear();
    matrices_.clear();
    if (!passes_gathered_)
        GatherTaggedPasses();
    const TagRange* range = FindTag(tag_id);
    const unsigned layer_mask = filter.layer_mask & camera_->CullingMask();
    const int end = range != nullptr ? range->end : 0;
    for (int k = range != nullptr ? range->begin : 0; k < end;) {
        // One renderer's passes at a time: the materials are matched before it refreshes its
        // geometry, so a renderer this list does not draw costs no rebuild; candidates past its
        // submeshes are dropped after.
        Renderer* renderer = tagged_passes_[static_cast<std::size_t>(k)].renderer;
        const std::size_t renderer_first = candidates_.size();
        for (; k < end && tagged_passes_[static_cast<std::size_t>(k)].renderer == renderer; ++k) {
            const TaggedPass& pass = tagged_passes_[static_cast<std::size_t>(k)];
            if ((layer_mask & (1u << pass.layer)) == 0 || pass.queue < filter.queue_min ||
                pass.queue > filter.queue_max)
                continue;
            // The last field is the position before sorting. It settles ties in both comparators,
            // as std::sort does not keep the order of equal elements.
            candidates_.push_back({renderer, nullptr, pass.material_index, pass.pass_index, pass.queue, 0,
                                   0.0f, static_cast<int>(candidates_.size())});
        }
        if (candidates_.size() == renderer_first)
            continue;
        renderer->PrepareForDraw();
        Mesh* mesh = renderer->DrawMesh();
        const int sub_meshes = mesh != nullptr && mesh->IndexCount() > 0 ? mesh->SubMeshCount() : 0;
        std::size_t renderer_end = renderer_first;
        // Material indices never decrease within a renderer, so the valid candidates come first.
        // With materials 0, 1 and 2 on a mesh of two submeshes, index 2 is cut; a missing or empty
        // mesh counts as zero submeshes and loses them all.
        while (renderer_end < candidates_.size() && candidates_[renderer_end].material_index < sub_meshes)
            ++renderer_end;
        candidates_.resize(renderer_end);
        if (renderer_end == renderer_first)
            continue;
        // One world matrix per renderer serves its sort distance and all of its draws.
        const Matrix4x4& to_world = matrices_.emplace_back(renderer->GetTransform().LocalToWorldMatrix());
        const float distance = camera_->SortDistance(to_world.MultiplyPoint3x4(mesh->GetBounds().center));
        for (std::size_t c = renderer_first; c < renderer_end; ++c) {
            candidates_[c].mesh = mesh;
            // An index and not a pointer, because matrices_ may move its storage as more renderers
            // are added.
            candidates_[c].matrix_index = static_cast<int>(matrices_.size()) - 1;
            candidates_[c].distance = distance;
        }
    }
    // Blending needs what lies behind to be drawn first, so distance 20 comes before distance 5.
    // Sorting layer, sorting order and queue all outrank distance.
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
        // Near before far, so the depth test can reject hidden pixels early. Sorting layer and
        // order play no part here.
        std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
            if (a.queue != b.queue)
                return a.queue < b.queue;
            if (a.distance != b.distance)
                return a.distance < b.distance;
            return a.order < b.order;
        });
    }
    // Marks where this list begins, so the batcher is told which draws were added by this call.
    const std::size_t first = draws_->size();
    for (const Candidate& candidate : candidates_) {
        DrawCommand& draw = AddDraw();
        draw.mesh = candidate.mesh;
        draw.sub_mesh = candidate.material_index;
        draw.material = candidate.renderer->GetMaterial(candidate.material_index);
        draw.pass_index = candidate.pass_index;
        draw.object_to_world = matrices_[static_cast<std::size_t>(candidate.matrix_index)];
        draw.stencil_override = stencil_override;
        draw.main_texture_override = candidate.renderer->MainTextureOverride();
        draw.user_value = candidate.renderer->ShaderUserValue();
    }
    batcher_.Merge(*camera_, *draws_, first);
}

// Appends directly, with no layer or queue filter, no sorting and no call to the batcher.
void RenderContext::DrawMesh(Mesh& mesh,
                             int sub_mesh,
                             const Material& material,
                             int pass_index,
                             const Matrix4x4& matrix) {
    DrawCommand& draw = AddDraw();
    draw.mesh = &mesh;
    draw.sub_mesh = sub_mesh;
    draw.material = &material;
    draw.pass_index = pass_index;
    draw.object_to_world = matrix;
}

// Each command is copied with the pass name it was recorded with; pass_name_ is not applied.
void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    for (const DrawCommand& recorded : buffer.Draws()) {
        DrawCommand& draw = draws_->emplace_back(recorded);
        // Draws meant for the camera's target go where the camera draws now.
        if (draw.target == nullptr) {
            // Without an intermediate texture both pointers are normally null, and the draw still
            // goes to the camera's own target.
            draw.target = active_color_;
            draw.depth_target = intermediate_depth_;
        }
    }
}

}  // namespace Engine

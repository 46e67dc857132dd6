#pragma once

// What a render pass records into for one camera: renderer lists (every enabled renderer whose
// material has an enabled pass of a tag, filtered and sorted, with what shares a material and
// state merged by its DrawBatcher), single mesh draws and full-screen
// blits, appended to the frame's draw list in the order recorded.
//
// A pass that reads the camera's picture asks, while the pipeline sets the camera up, for an
// intermediate colour texture (and, if it samples depth, the camera depth texture). The camera
// then draws into a colour texture and a depth-stencil texture of its viewport's size instead of
// its target; a pass may replace the colour texture with one it filled (the rest of the frame
// draws into that, over the same depth), and the frame ends with a copy of the colour texture into
// the camera's target. The camera depth texture is a copy of the depth taken after the opaque
// objects (copies are drawn through a depth attachment, as OpenGL ES 3.0 has no depth colour
// targets). Temporary targets are pooled by size and format and handed out again from the next
// camera on; one left unused for a few frames (after a resize) is destroyed. The enabled renderers'
// passes are gathered by tag once per camera, at its first renderer list, as renderers, materials
// and layers do not change while a camera records; each list then reads only its tag's passes. Its
// scratch lists and pools are kept between frames, so recording allocates only while they grow.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RendererFilter.h"

namespace Engine {

class Camera;
class CommandBuffer;
class Renderer;
class Texture;

class RenderContext {
  public:
    // Starts recording for a camera into an emptied draw list.
    void Begin(const Camera& camera, std::vector<DrawCommand>& draws);
    const Camera& GetCamera() const { return *camera_; }

    // Set-up requests, made before the camera's stages are recorded.
    void RequireIntermediateColor() { wants_color_ = true; }
    void RequireDepthTexture() { wants_color_ = wants_depth_ = true; }

    // For the pipeline: after set-up, takes the intermediate textures that were asked for.
    void BeginStages();
    // For the pipeline: copies the depth so far into the camera depth texture when it was asked for.
    void CopyCameraDepth();
    // For the pipeline: copies the active colour texture into the camera's target.
    void EndStages();

    // The textures the camera draws into at first, or null when it draws straight into its target.
    RenderTarget* IntermediateColor() const { return intermediate_color_; }
    RenderTarget* IntermediateDepth() const { return intermediate_depth_; }
    // The colour texture later draws go into (null without an intermediate colour texture) and the
    // depth-stencil texture under it.
    RenderTarget* ActiveColorTexture() const { return active_color_; }
    RenderTarget* ActiveDepthTexture() const { return intermediate_depth_; }
    // The copy of the depth after the opaque objects; null before it or when nobody asked for it.
    RenderTarget* CameraDepthTexture() const { return camera_depth_; }
    // Later camera draws go into target (of the active colour's size) over the active depth.
    void SetActiveColorTexture(RenderTarget& target) { active_color_ = &target; }

    // A pooled target, free again once the next camera begins; colour targets come without their
    // own depth buffer unless asked for. The name is set when the target is made.
    RenderTarget& GetTemporary(std::string_view name,
                               int width,
                               int height,
                               RenderTargetFormat format,
                               bool depth_buffer = false);
    // Draws source (as "_MainTex") through the material's pass over all of destination.
    void Blit(Texture* source, RenderTarget& destination, const Material& material, int pass_index);
    // Writes the depth of source into the depth target destination, scaled to its size.
    void CopyDepth(RenderTarget& source, RenderTarget& destination);

    // Commands recorded from here on carry this pass name (a static string).
    void SetPassName(const char* name) { pass_name_ = name; }
    // Appends a renderer list for the pass tag (an id of Shader::PropertyToID).
    void DrawRenderers(int tag_id,
                       const RendererFilter& filter,
                       SortCriteria sort,
                       const std::optional<StencilState>& stencil_override = std::nullopt);
    void DrawRenderers(std::string_view tag,
                       const RendererFilter& filter,
                       SortCriteria sort,
                       const std::optional<StencilState>& stencil_override = std::nullopt);
    // Appends one draw of a submesh with a material's pass.
    void DrawMesh(Mesh& mesh,
                  int sub_mesh,
                  const Material& material,
                  int pass_index,
                  const Matrix4x4& matrix);
    // Appends every draw the buffer holds, in its order.
    void ExecuteCommandBuffer(const CommandBuffer& buffer);

  private:
    struct Candidate {
        Renderer* renderer;
        Mesh* mesh;
        int material_index;
        int pass_index;
        int queue;
        // Into matrices_: the renderer's world matrix.
        int matrix_index;
        float distance;
        int order;
    };

    // A pass of an enabled renderer's material whose tag is enabled on the material; a tag's
    // passes lie together, in the order of the renderers, their materials and the passes.
    struct TaggedPass {
        Renderer* renderer;
        int layer;
        int material_index;
        int pass_index;
        int queue;
    };
    // Where a tag's passes lie in tagged_passes_.
    struct TagRange {
        int tag_id;
        int begin;
        int end;
    };

    struct PooledTarget {
        WeakHandle<RenderTarget> target;
        bool in_use;
        std::int64_t last_frame;
    };

    DrawCommand& AddDraw();
    // Gathers tagged_passes_ and tag_ranges_ from the enabled renderers.
    void GatherTaggedPasses();
    // The tag's range, or null when no pass has it.
    TagRange* FindTag(int tag_id);
    Material& BuiltinMaterial(WeakHandle<Material>& material, const char* shader);

    const Camera* camera_ = nullptr;
    std::vector<DrawCommand>* draws_ = nullptr;
    const char* pass_name_ = "";
    std::vector<Candidate> candidates_;
    bool passes_gathered_ = false;
    std::vector<TaggedPass> tagged_passes_;
    std::vector<TagRange> tag_ranges_;
    // Gathering scratch: each pass with its tag, before they are put together by tag.
    std::vector<std::pair<int, TaggedPass>> gathered_;
    std::vector<Matrix4x4> matrices_;
    DrawBatcher batcher_;
    bool wants_color_ = false;
    bool wants_depth_ = false;
    RenderTarget* intermediate_color_ = nullptr;
    RenderTarget* intermediate_depth_ = nullptr;
    RenderTarget* active_color_ = nullptr;
    RenderTarget* camera_depth_ = nullptr;
    std::vector<PooledTarget> pool_;
    WeakHandle<Material> copy_material_;
    WeakHandle<Material> copy_depth_material_;
};

}  // namespace Engine

#pragma once

// What a render pass records into for one camera: renderer lists (every enabled renderer whose
// material has an enabled pass of a tag, filtered and sorted, with what shares a material and
// state merged by its DrawBatcher) and single mesh draws, appended to the frame's draw list in
// the order recorded. Its scratch lists are kept between frames, so recording allocates only
// while they grow. Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/DrawBatcher.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/RendererFilter.h"

namespace Engine {

class Camera;
class CommandBuffer;
class Renderer;

class RenderContext {
  public:
    // Starts recording for a camera into an emptied draw list.
    void Begin(const Camera& camera, std::vector<DrawCommand>& draws);
    const Camera& GetCamera() const { return *camera_; }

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
        int material_index;
        int pass_index;
        int queue;
        float distance;
        int order;
    };

    const Camera* camera_ = nullptr;
    std::vector<DrawCommand>* draws_ = nullptr;
    const char* pass_name_ = "";
    std::vector<Candidate> candidates_;
    DrawBatcher batcher_;
};

}  // namespace Engine

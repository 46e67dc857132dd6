#pragma once

// One draw of a frame's draw list: a submesh of a mesh (or, without a mesh, a procedural run of
// vertices) with one pass of a material at a matrix, with the stencil state and texture that
// replace the material's when set, and the name of the render pass that recorded it, and the
// render target it goes into. Pointers do not own; they are valid for the frame
// that recorded them. A plain value type. Main thread only.

#include <cstdint>
#include <optional>

#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderState.h"

namespace Engine {

class Material;
class Mesh;
class RenderTarget;
class Texture;

struct DrawCommand {
    Mesh* mesh = nullptr;
    int sub_mesh = 0;
    const Material* material = nullptr;
    int pass_index = 0;
    Matrix4x4 object_to_world = Matrix4x4::Identity();
    std::optional<StencilState> stencil_override;
    Texture* main_texture_override = nullptr;
    std::uint32_t user_value = 0;
    const char* pass_name = "";
    // Vertices of a draw without a mesh, made by the vertex shader from gl_VertexID.
    int procedural_vertex_count = 0;
    // The target the draw fills, all of it (null: the camera's target, in the camera's viewport).
    RenderTarget* target = nullptr;
    // A depth-stencil texture used in place of the target's own depth buffer.
    RenderTarget* depth_target = nullptr;
};

}  // namespace Engine

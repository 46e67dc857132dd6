/*
 * Records mesh-less draws, each stamped with the target that was current when it was recorded.
 */
#include "engine/render/CommandBuffer.h"

namespace Engine {

void CommandBuffer::Clear() {
    draws_.clear();
    target_ = nullptr;
}

void CommandBuffer::DrawProcedural(const Matrix4x4& matrix,
                                   const Material& material,
                                   int pass_index,
                                   int vertex_count) {
    DrawCommand& draw = draws_.emplace_back();
    draw.material = &material;
    draw.pass_index = pass_index;
    draw.object_to_world = matrix;
    draw.procedural_vertex_count = vertex_count;
    draw.target = target_;
    // The draw only points at this buffer's name, so the buffer must outlive the draws copied from
    // it.
    draw.pass_name = name_.c_str();
}

}  // namespace Engine

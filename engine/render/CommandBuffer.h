#pragma once

// A named list of draws that a begin-camera handler records and hands to the camera's context
// (RenderContext::ExecuteCommandBuffer), for work that renders into its own target before the
// camera draws, such as a reduced-resolution pass that a later material samples. Clear and record
// it again for each use: it keeps plain pointers to the targets and materials it was given, valid
// only while their owner keeps them alive. Recording allocates only while the list grows.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawCommand.h"

namespace Engine {

class Material;
class RenderTarget;

class CommandBuffer {
  public:
    explicit CommandBuffer(std::string_view name) : name_(name) {}

    const std::string& Name() const { return name_; }
    void Clear();
    // Later draws go into this target, covering all of it; its previous contents are not kept.
    void SetRenderTarget(RenderTarget& target) { target_ = &target; }
    // A draw without a mesh: the pass's vertex shader places vertex_count vertices from
    // gl_VertexID (3 make a full-screen triangle).
    void DrawProcedural(const Matrix4x4& matrix, const Material& material, int pass_index, int vertex_count);

    const std::vector<DrawCommand>& Draws() const { return draws_; }

  private:
    std::string name_;
    RenderTarget* target_ = nullptr;
    std::vector<DrawCommand> draws_;
};

}  // namespace Engine

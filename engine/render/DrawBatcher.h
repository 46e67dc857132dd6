#pragma once

// Merges the draws of one renderer list that share material, pass, stencil, main texture, user
// value and vertex layout into single draws of world-space geometry, so many small sprites or
// particle systems cost one draw call. A draw joins the latest earlier batch of its kind when it
// lies apart on screen from every draw it would move ahead of (their mesh bounds projected by the
// camera and padded by two pixels do not meet), so wherever two draws overlap they keep their
// recorded order and the picture stays the same; draws that only lower the depth buffer (no
// colour, no stencil, a less or less-equal test) pass each other anywhere, as the nearest depth
// wins in any order. Only draws of batchable passes (ShaderPass),
// of triangles, with a three-float position and no normal and of at most kMaxSourceVertices
// vertices take part; no draw moves ahead of one that does not. Merged geometry goes into one
// mesh of the batcher's own per vertex layout, a submesh per merged draw, appended to through the
// frame (so every draw recorded in a frame stays valid for it) and refilled from the next frame
// on. Its lists and meshes are kept, so a steady frame allocates nothing. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Camera;

class DrawBatcher {
  public:
    // Larger meshes cost more to copy than their draw call saves.
    static constexpr int kMaxSourceVertices = 1024;
    static constexpr int kMaxBatchVertices = 1 << 16;
    // Past this many merged vertices in a frame (a loop recording without frames advancing),
    // draws stay as they are.
    static constexpr int kMaxFrameVertices = 1 << 20;
    // How many batches back a draw looks for one of its kind.
    static constexpr int kLookBack = 16;

    // Merges what it can of draws[first..], which the camera's renderer list recorded in order;
    // the draws left keep the recorded order of their first members.
    void Merge(const Camera& camera, std::vector<DrawCommand>& draws, std::size_t first);

  private:
    // Device coordinates (x min, y min, x max, y max) of a draw or batch on screen.
    struct ScreenBox {
        float min_x;
        float min_y;
        float max_x;
        float max_y;
    };
    struct Member {
        ScreenBox box;
        // The next draw of its batch, or -1.
        int next;
    };
    struct Batch {
        int first;
        int last;
        ScreenBox box;
        int vertices;
        int indices;
        // False for a draw that does not batch: no later draw moves ahead of it.
        bool open;
        bool depth_only;
    };

    // The frame's merged geometry of one vertex layout.
    struct FrameMesh {
        VertexLayout layout;
        WeakHandle<Mesh> mesh;
        int vertices = 0;
        int indices = 0;
        int sub_meshes = 0;
    };

    bool ApartFromBatchesAfter(std::size_t batch, const ScreenBox& box, bool depth_only) const;
    FrameMesh& MeshFor(const VertexLayout& layout);
    // Appends the batch's geometry in world space; false when the frame has no room left.
    bool Write(const Batch& batch, DrawCommand& merged);

    std::vector<DrawCommand> source_;
    std::vector<Member> members_;
    std::vector<Batch> batches_;
    std::vector<FrameMesh> meshes_;
    int frame_vertices_ = 0;
    std::int64_t frame_ = -1;
};

}  // namespace Engine

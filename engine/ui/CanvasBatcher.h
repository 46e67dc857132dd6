#pragma once

// Turns a canvas's draw list into one mesh: every graphic's geometry moved to screen pixels, its
// colour's alpha times its canvas-group alpha, its clip box and softness on each vertex, and one
// submesh per run of graphics that share a material (so a screen of labels in one font and
// images of one atlas costs a few draws). Its buffers and mesh are kept, so a steady canvas
// rebuilds without allocating. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Canvas;

struct CanvasBatch {
    Material* material = nullptr;
    int index_start = 0;
    int index_count = 0;
};

class CanvasBatcher {
  public:
    struct Vertex {
        Vector3 position;
        Color32 color;
        Vector2 uv;
        // Clip box (x min, y min, x max, y max) in screen pixels, and the soft edge per axis.
        Vector4 clip;
        Vector2 softness;
    };

    CanvasBatcher() = default;
    CanvasBatcher(const CanvasBatcher&) = delete;
    CanvasBatcher& operator=(const CanvasBatcher&) = delete;

    // Destroys the mesh (the canvas's destruction calls it).
    void Release();

    // Rebuilds from the canvas's current draw list.
    void Build(const Canvas& canvas);
    Mesh* GetMesh() const { return mesh_.Get(); }
    const std::vector<CanvasBatch>& Batches() const { return batches_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<CanvasBatch> batches_;
    WeakHandle<Mesh> mesh_;
};

}  // namespace Engine

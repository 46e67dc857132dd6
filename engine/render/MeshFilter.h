#pragma once

// Holds the mesh that the MeshRenderer on the same object draws. The mesh is an asset of its
// own, referred to by weak handle. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshFilter final : public Component {
  public:
    Mesh* SharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

  private:
    WeakHandle<Mesh> mesh_;
};

}  // namespace Engine

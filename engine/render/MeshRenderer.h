#pragma once

// Draws the mesh of the MeshFilter on its object, submesh i with material i. Main thread only.

#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter;

class MeshRenderer final : public Renderer {
  public:
    Mesh* DrawMesh() const override;

  private:
    // The filter found last, looked up again only once it is gone: renderer lists ask for the
    // mesh of every drawn renderer in every list.
    mutable WeakHandle<MeshFilter> filter_;
};

}  // namespace Engine

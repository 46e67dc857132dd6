#pragma once

// Draws the mesh of the MeshFilter on its object, submesh i with material i. Main thread only.

#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer final : public Renderer {
  public:
    Mesh* DrawMesh() const override;
};

}  // namespace Engine

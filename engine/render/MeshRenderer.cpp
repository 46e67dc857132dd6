#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

Mesh* MeshRenderer::DrawMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr ? filter->SharedMesh() : nullptr;
}

}  // namespace Engine

/*
 * Finds the mesh to draw through a cached weak handle, and gives null when the object has no
 * MeshFilter.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

Mesh* MeshRenderer::DrawMesh() const {
    const MeshFilter* filter = filter_.Get();
    if (filter == nullptr) {
        filter_ = GetComponent<MeshFilter>();
        filter = filter_.Get();
    }
    return filter != nullptr ? filter->SharedMesh() : nullptr;
}

}  // namespace Engine

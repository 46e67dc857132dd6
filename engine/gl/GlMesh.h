#pragma once

// The GL side of a mesh: vertex array, vertex and index buffers declared at the mesh's
// capacities, and the storage version they were declared for. Owned by the mesh.
// Main thread only.

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/gl/GlResourceOwner.h"
#include "engine/render/GpuResource.h"

namespace Engine {

class GlMesh final : public GpuResource, public GlResourceOwner {
  public:
    explicit GlMesh(GlContextWatch context);
    ~GlMesh() override;

    GLuint vertex_array = 0;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
    // Storage version of the mesh the buffers were declared for; 0 before the first upload.
    std::uint32_t storage_version = 0;
    bool declared = false;
};

}  // namespace Engine

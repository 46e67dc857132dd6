/*
 * Generates the three names without giving the buffers any storage, and deletes them only while
 * the context that made them still exists.
 */
#include "engine/gl/GlMesh.h"

namespace Engine {

GlMesh::GlMesh(GlContextWatch context) : GlResourceOwner(std::move(context)) {
    glGenVertexArrays(1, &vertex_array);
    glGenBuffers(1, &vertex_buffer);
    glGenBuffers(1, &index_buffer);
}

GlMesh::~GlMesh() {
    if (!ContextAlive())
        return;
    glDeleteVertexArrays(1, &vertex_array);
    glDeleteBuffers(1, &vertex_buffer);
    glDeleteBuffers(1, &index_buffer);
}

}  // namespace Engine

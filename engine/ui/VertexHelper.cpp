/*
 * Appends a rectangle as four vertices and two triangles that share the diagonal from min to max,
 * both wound the same way.
 */
#include "engine/ui/VertexHelper.h"

namespace Engine {

void VertexHelper::AddQuad(Vector2 min, Vector2 max, Vector2 uv_min, Vector2 uv_max, Color32 color) {
    // Read before the vertices are added: with 8 present, the quad's indices run from 8 to 11.
    const std::uint32_t first = VertexCount();
    AddVert({{min.x, min.y, 0.0f}, color, {uv_min.x, uv_min.y}});
    AddVert({{min.x, max.y, 0.0f}, color, {uv_min.x, uv_max.y}});
    AddVert({{max.x, max.y, 0.0f}, color, {uv_max.x, uv_max.y}});
    AddVert({{max.x, min.y, 0.0f}, color, {uv_max.x, uv_min.y}});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

}  // namespace Engine

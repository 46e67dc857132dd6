/*
 * Builds the arc as a ring strip: each step adds an inner and an outer vertex at one angle, and
 * from the second step on two triangles join them to the pair before.
 */
#include "utilities/loading/LoadingSpinnerGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Color32.h"
#include "engine/ui/VertexHelper.h"

namespace Lumivane::Utilities::Loading {

void LoadingSpinnerGraphic::OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) {
    mesh.Clear();
    const Engine::Color color = VertexColor();
    const float cx = rect.x + rect.width * 0.5f;
    const float cy = rect.y + rect.height * 0.5f;
    const float outer = std::min(rect.width, rect.height) * 0.5f;
    const float inner = std::max(outer - kWidth, 0.0f);
    // The bound is inclusive because 48 segments need 49 pairs of vertices.
    for (int k = 0; k <= kSegments; ++k) {
        const float t = static_cast<float>(k) / kSegments;
        const float angle = t * kArcDegrees * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        // Alpha runs from 12% of the graphic's own at the start through 56% at k = 24 to all of it
        // at k = 48.
        const Engine::Color32 shade =
            Engine::Color32::FromColor(color.WithAlpha(color.a * (0.12f + 0.88f * t)));
        mesh.AddVert({{cx + c * inner, cy + s * inner, 0.0f}, shade, {0.0f, 0.0f}});
        mesh.AddVert({{cx + c * outer, cy + s * outer, 0.0f}, shade, {0.0f, 0.0f}});
        if (k >= 1) {
            const auto i = static_cast<std::uint32_t>(k);
            // For k = 1 the triangles are (0, 2, 1) and (1, 2, 3).
            mesh.AddTriangle(2 * i - 2, 2 * i, 2 * i - 1);
            mesh.AddTriangle(2 * i - 1, 2 * i, 2 * i + 1);
        }
    }
}

}  // namespace Lumivane::Utilities::Loading

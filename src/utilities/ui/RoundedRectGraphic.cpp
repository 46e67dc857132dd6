/*
 * Builds the rectangle as one centre vertex plus concentric rings of vertices, walked
 * counter-clockwise from the right end of the top-right corner. Without a border there are two
 * rings, with one there are four; triangles then join neighbouring steps of the rings. SetStyle
 * only stores values and marks the vertices dirty, and the limits that depend on the rectangle are
 * applied when the mesh is populated.
 */
#include "utilities/ui/RoundedRectGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Color32.h"
#include "engine/ui/Canvas.h"

namespace Lumivane::Utilities::UI {
namespace {

using Engine::Vector2;

constexpr int kMaxSegments = 64;

// The centre of corner j (0 top-right, 1 top-left, 2 bottom-left, 3 bottom-right) of the outline
// inset by d, whose radius is radius.
Vector2 CornerCentre(const Engine::Rect& rect, int corner, float d, float radius) {
    // A negative d moves the outline outwards, which the outer fade of the border uses.
    const bool right = corner == 0 || corner == 3;
    const bool top = corner == 0 || corner == 1;
    return {right ? rect.x + rect.width - d - radius : rect.x + d + radius,
            top ? rect.y + rect.height - d - radius : rect.y + d + radius};
}

}  // namespace

void RoundedRectGraphic::SetStyle(float corner_radius, float border_width, Engine::Color border_color) {
    corner_radius_ = corner_radius;
    border_width_ = border_width;
    border_color_ = border_color;
    SetVerticesDirty();
}

void RoundedRectGraphic::OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) {
    mesh.Clear();
    const float w = rect.width, h = rect.height;
    // Written so that NaN sizes fail too: without area there is no range to clamp the radius into.
    if (!(w > 0.0f && h > 0.0f))
        return;
    // Half the shorter side is the largest radius at which opposite corners do not overlap: a 100
    // by 40 rectangle turns a radius of 24 into 20.
    const float half = std::min(w, h) / 2.0f;
    const float r = std::clamp(corner_radius_, 0.0f, half);
    const Engine::Canvas* canvas = GetCanvas();
    // One physical pixel in local units: a scale factor of 2 gives 0.5. Without a canvas or a
    // positive factor, one unit counts as one pixel.
    const float px = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? 1.0f / canvas->ScaleFactor() : 1.0f;
    // The quarter arc in physical pixels, divided by 3: radius 24 at px 1 gives 37.7 / 3, rounded
    // up to 13. Radius 0 would give 0 segments, and the lower limit of 1 keeps the later division
    // by segments valid.
    const int segments = std::clamp(
        static_cast<int>(std::ceil(r / px * std::numbers::pi_v<float> / 2.0f / 3.0f)), 1, kMaxSegments);
    const int points = segments + 1;
    const auto steps = static_cast<std::uint32_t>(4 * points);

    const Engine::Color32 fill = Engine::Color32::FromColor(VertexColor());
    // Keeps the fill's colour and drops only alpha, so the fringe fades without shifting towards
    // another colour.
    Engine::Color32 fill_clear = fill;
    fill_clear.a = 0;
    const Vector2 centre{rect.x + w / 2.0f, rect.y + h / 2.0f};
    auto add = [&mesh](Vector2 position, Engine::Color32 colour) {
        mesh.AddVert({{position.x, position.y, 0.0f}, colour, {0.0f, 0.0f}});
    };
    add(centre, fill);

    if (border_width_ <= 0.0f) {
        const float inner = std::max(r - px / 2.0f, 0.0f);
        const float outer = r + px / 2.0f;
        for (int corner = 0; corner < 4; ++corner) {
            const Vector2 c = CornerCentre(rect, corner, 0.0f, r);
            for (int k = 0; k < points; ++k) {
                // Each corner covers 90 degrees, both ends included. The last point of one corner
                // and the first of the next share an angle but not a centre, so the step between
                // them forms the straight edge.
                const float theta = (static_cast<float>(corner) + static_cast<float>(k) / segments) *
                                    std::numbers::pi_v<float> / 2.0f;
                const Vector2 direction{std::cos(theta), std::sin(theta)};
                add(c + direction * inner, fill);
                add(c + direction * outer, fill_clear);
            }
        }
        for (std::uint32_t p = 0; p < steps; ++p) {
            // The wrap joins the last step to the first and closes the outline.
            const std::uint32_t q = (p + 1) % steps;
            // Index 0 is the centre, so step p owns vertices 1 + 2p and 2 + 2p, in the order they
            // were added above.
            const std::uint32_t inner_p = 1 + 2 * p, outer_p = 2 + 2 * p;
            const std::uint32_t inner_q = 1 + 2 * q, outer_q = 2 + 2 * q;
            mesh.AddTriangle(0, inner_p, inner_q);
            mesh.AddTriangle(inner_p, outer_p, outer_q);
            mesh.AddTriangle(inner_p, outer_q, inner_q);
        }
        return;
    }

    const float g = std::clamp(border_width_, 0.0f, half);
    // Half a pixel, but at most half the border, so the insets never run backwards: a border of 4
    // at px 1 gives -0.5, 0.5, 3.5, 4.5, and one of 0.5 gives -0.25, 0.25, 0.25, 0.75.
    const float o = std::min(px / 2.0f, g / 2.0f);
    const Engine::Color32 border = Engine::Color32::FromColor(border_color_);
    Engine::Color32 border_clear = border;
    border_clear.a = 0;
    const float insets[4] = {-o, o, g - o, g + o};
    const Engine::Color32 colours[4] = {border_clear, border, border, fill};
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k < points; ++k) {
            const float theta = (static_cast<float>(corner) + static_cast<float>(k) / segments) *
                                std::numbers::pi_v<float> / 2.0f;
            const Vector2 direction{std::cos(theta), std::sin(theta)};
            for (int ring = 0; ring < 4; ++ring) {
                // Radius and inset change together, so the rings share a centre until the radius
                // reaches 0; from there the inner corner is square and sits at the inset corner
                // itself.
                const float radius = std::max(r - insets[ring], 0.0f);
                add(CornerCentre(rect, corner, insets[ring], radius) + direction * radius, colours[ring]);
            }
        }
    }
    for (std::uint32_t t = 0; t < steps; ++t) {
        const std::uint32_t u = (t + 1) % steps;
        // Four vertices per step after the centre; m runs from 0, the outermost ring, to 3, the
        // edge of the fill, matching the order of insets.
        auto ring = [](std::uint32_t step, std::uint32_t m) { return 1 + 4 * step + m; };
        mesh.AddTriangle(0, ring(t, 3), ring(u, 3));
        for (std::uint32_t m = 0; m < 3; ++m) {
            mesh.AddTriangle(ring(t, m), ring(u, m), ring(u, m + 1));
            mesh.AddTriangle(ring(t, m), ring(u, m + 1), ring(t, m + 1));
        }
    }
}

}  // namespace Lumivane::Utilities::UI

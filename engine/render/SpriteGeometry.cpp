/*
 * Turns a sprite and its drawing options into vertices and indices, relative to the pivot at the
 * origin. Simple mode emits the sprite's stored quad. Sliced mode cuts the requested size at the
 * borders with Breaks, cuts the texture rect at the same borders, and pairs the two grids cell by
 * cell. Each quad goes through add_quad, which applies flips and colour.
 */
#include "engine/render/SpriteGeometry.h"

#include <array>

namespace Engine {
namespace {

// Splits a length into the two border parts and what lies between, shrinking both borders
// proportionally when they do not fit.
std::array<float, 4> Breaks(float start, float length, float border_low, float border_high) {
    // With start -0.5, length 1 and borders 1.5 and 0.5, the scale is 1 / 2 and both middle breaks
    // fall at -0.5 + 1.5 * 0.5 = 0.25. The test for borders above zero avoids dividing zero by
    // zero when the length is 0 too.
    const float borders = border_low + border_high;
    if (borders >= length && borders > 0.0f) {
        // The borders meet: the middle break is the same point, so no sliver cell survives rounding.
        const float middle = start + border_low * (length / borders);
        return {start, middle, middle, start + length};
    }
    return {start, start + border_low, start + length - border_high, start + length};
}

}  // namespace

void SpriteGeometry::Write(const Sprite& sprite,
                           const SpriteGeometryOptions& options,
                           std::vector<SpriteVertex>& vertices,
                           std::vector<std::uint32_t>& indices) {
    vertices.clear();
    indices.clear();
    // Flipping negates positions and leaves the texture coordinates alone, so the sprite mirrors
    // around its pivot rather than its centre. A single flip also reverses the winding of the
    // triangles.
    const Vector2 flip{options.flip_x ? -1.0f : 1.0f, options.flip_y ? -1.0f : 1.0f};
    auto add_quad = [&](Vector2 min, Vector2 max, Vector2 uv_min, Vector2 uv_max) {
        // Indices are relative to the quad's own first vertex, so each quad adds 4 vertices and 6
        // indices whatever came before it.
        const std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            const bool right = (corner & 1) != 0;
            const bool top = (corner & 2) != 0;
            const Vector2 position{right ? max.x : min.x, top ? max.y : min.y};
            vertices.push_back({{position.x * flip.x, position.y * flip.y, 0.0f},
                                options.color,
                                {right ? uv_max.x : uv_min.x, top ? uv_max.y : uv_min.y}});
        }
        for (std::uint32_t index : {0u, 2u, 1u, 1u, 2u, 3u})
            indices.push_back(first + index);
    };

    const std::array<Vector2, 4>& uv = sprite.UV();
    if (options.draw_mode == SpriteDrawMode::Simple) {
        const std::array<Vector2, 4>& corners = sprite.Vertices();
        add_quad(corners[0], corners[3], uv[0], uv[3]);
        return;
    }

    const Rect& rect = sprite.GetRect();
    // Back to a fraction of the rect, so the pivot keeps its relative place at any size. A pivot
    // 25 pixels into a 100 pixel rect gives 0.25, and a width of 4 then starts at -1.
    const Vector2 pivot{sprite.Pivot().x / rect.width, sprite.Pivot().y / rect.height};
    const Vector4 border = sprite.Border();
    const float ppu = sprite.PixelsPerUnit();
    const Vector2 size = options.size;
    const std::array<float, 4> xs = Breaks(-pivot.x * size.x, size.x, border.x / ppu, border.z / ppu);
    const std::array<float, 4> ys = Breaks(-pivot.y * size.y, size.y, border.y / ppu, border.w / ppu);
    const bool bordered = border.SqrMagnitude() >= 1e-10f;
    // Texture coordinates of the breaks, inside the sprite's rect on its texture.
    const std::array<float, 4> us = {0.0f, border.x / rect.width, 1.0f - border.z / rect.width, 1.0f};
    // These fractions are not shrunk when Breaks shrinks the borders: the full border texture is
    // then squeezed into the smaller cell.
    const std::array<float, 4> vs = {0.0f, border.y / rect.height, 1.0f - border.w / rect.height, 1.0f};
    auto atlas_u = [&](float u) { return uv[0].x + (uv[3].x - uv[0].x) * u; };
    auto atlas_v = [&](float v) { return uv[0].y + (uv[3].y - uv[0].y) * v; };
    if (!bordered) {
        add_quad({xs[0], ys[0]}, {xs[3], ys[3]}, uv[0], uv[3]);
        return;
    }
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // A zero border makes two breaks coincide, and borders that meet do the same for the
            // middle cells. Between one and nine quads remain for a positive size.
            if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f)
                continue;
            add_quad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]},
                     {atlas_u(us[column]), atlas_v(vs[row])},
                     {atlas_u(us[column + 1]), atlas_v(vs[row + 1])});
        }
}

}  // namespace Engine

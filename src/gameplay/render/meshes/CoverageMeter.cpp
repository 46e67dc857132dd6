/*
 * Takes each triangle through clip space to a polygon in device coordinates, then adds its area
 * and widens a rectangle round its points. At supplies corners from a small cache tagged with
 * vertex index and run stamp, and their outcodes decide whether a triangle is dropped, taken whole
 * or clipped. The accessors give the results of the last Measure, which stores them only once all
 * triangles are done.
 */
#include "gameplay/render/meshes/CoverageMeter.h"

#include <cmath>
#include <utility>

namespace Lumivane::Gameplay::Render {

using Engine::Vector2;
using Engine::Vector4;

namespace {

// Clip-space planes w + x, w - x, w + y, w - y, w + z, w - z.
float ClipDistance(const Vector4& p, int plane) {
    switch (plane) {
        case 0:
            return p.w + p.x;
        case 1:
            return p.w - p.x;
        case 2:
            return p.w + p.y;
        case 3:
            return p.w - p.y;
        case 4:
            return p.w + p.z;
        default:
            return p.w - p.z;
    }
}

// Bit k is set when the point is outside plane k of ClipDistance, and Measure relies on that
// match. A point with w 1 and x 2 has w - x = -1, so it gets code 2, the bit of plane 1.
unsigned ClipOutcode(const Vector4& p) {
    return (p.w + p.x < 0.0f ? 1u : 0u) | (p.w - p.x < 0.0f ? 2u : 0u) | (p.w + p.y < 0.0f ? 4u : 0u) |
           (p.w - p.y < 0.0f ? 8u : 0u) | (p.w + p.z < 0.0f ? 16u : 0u) | (p.w - p.z < 0.0f ? 32u : 0u);
}

}  // namespace

const CoverageMeter::Point& CoverageMeter::At(const Engine::Matrix4x4& matrix,
                                              std::span<const MergedVertex> vertices,
                                              std::uint32_t index) {
    // The mask keeps the low eight bits, so vertex 300 goes to slot 44; it works only while kSlots
    // is a power of two.
    Point& point = points_[index & (kSlots - 1)];
    if (point.stamp != stamp_ || point.index != index) {
        point.stamp = stamp_;
        point.index = index;
        point.clip = matrix * Vector4{vertices[index].position, 1.0f};
        point.code = ClipOutcode(point.clip);
        // Behind the camera the device field keeps whatever it held before, so clip.w must be
        // tested before device is read.
        if (point.clip.w > 0.0f) {
            point.device = {point.clip.x / point.clip.w, point.clip.y / point.clip.w};
        }
    }
    return point;
}

void CoverageMeter::Measure(const Engine::Matrix4x4& matrix,
                            std::span<const MergedVertex> vertices,
                            std::span<const std::uint32_t> indices,
                            int counted) {
    // A new stamp makes every cached point stale without touching the array, which matters as the
    // matrix may have changed. When the counter wraps to 0 the slots are reset, since old stamps
    // could match again, and 0 stays the mark of an unfilled slot.
    if (++stamp_ == 0) {
        points_.fill({});
        stamp_ = 1;
    }
    // Kept in locals while measuring: meters of other threads lie next to this one.
    Vector2 rect_min{1.0f, 1.0f};
    // The rectangle starts inside out, so the first projected point sets both corners; if none is
    // projected it stays that way and Extended is false.
    Vector2 rect_max{-1.0f, -1.0f};
    bool extended = false;
    float sum = 0.0f;
    std::array<Vector2, 12> projected{};
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Point* corners[3];
        unsigned and_code = ~0u;
        unsigned or_code = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            corners[k] = &At(matrix, vertices, indices[t + k]);
            and_code &= corners[k]->code;
            or_code |= corners[k]->code;
        }
        // A bit common to all three corners puts the whole triangle beyond one plane: codes 2, 10
        // and 2 share bit 2, so nothing of it can be seen.
        if (and_code != 0) {
            continue;
        }
        int projected_count = 0;
        if (or_code == 0) {
            // Inside every plane: the triangle is its own polygon and its corners are projected.
            if (corners[0]->clip.w <= 0.0f) {
                continue;
            }
            for (const Point* corner : corners) {
                if (corner->clip.w > 0.0f) {
                    rect_min = Vector2::Min(rect_min, corner->device);
                    rect_max = Vector2::Max(rect_max, corner->device);
                    projected[static_cast<std::size_t>(projected_count++)] = corner->device;
                }
            }
            extended = extended || projected_count > 0;
        } else {
            // The two buffers swap roles after each cut. Cutting a convex polygon by a plane adds
            // at most one corner, so six planes take a triangle to at most 9, below the 12 that
            // fit.
            auto* input = &polygons_[0];
            auto* output = &polygons_[1];
            for (std::size_t k = 0; k < 3; ++k) {
                (*input)[k] = corners[k]->clip;
            }
            int count = 3;
            for (int plane = 0; plane < 6 && count > 0; ++plane) {
                // A plane that no corner lies outside of cannot cut the triangle, so it is skipped
                // and the buffers do not swap.
                if ((or_code & (1u << plane)) == 0) {
                    continue;
                }
                int written = 0;
                for (int k = 0; k < count; ++k) {
                    const Vector4 from = (*input)[static_cast<std::size_t>(k)];
                    const Vector4 to = (*input)[static_cast<std::size_t>((k + 1) % count)];
                    const float d_from = ClipDistance(from, plane);
                    const float d_to = ClipDistance(to, plane);
                    if (d_from >= 0.0f) {
                        (*output)[static_cast<std::size_t>(written++)] = from;
                    }
                    // The edge crosses the plane, so the crossing point is added: distances 3 and
                    // -1 place it 3 / 4 of the way along. One distance is negative and the other
                    // is not, so the divisor is never zero.
                    if ((d_from >= 0.0f) != (d_to >= 0.0f)) {
                        (*output)[static_cast<std::size_t>(written++)] =
                            from + (to - from) * (d_from / (d_from - d_to));
                    }
                }
                count = written;
                // After the swap input holds the newest polygon, which is what the next plane and
                // the projection below read.
                std::swap(input, output);
            }
            if (count < 3 || (*input)[0].w <= 0.0f) {
                continue;
            }
            // Projected points of the polygon (those in front of the camera) in device coordinates.
            for (int k = 0; k < count; ++k) {
                const Vector4 p = (*input)[static_cast<std::size_t>(k)];
                if (p.w > 0.0f) {
                    const Vector2 q{p.x / p.w, p.y / p.w};
                    rect_min = Vector2::Min(rect_min, q);
                    rect_max = Vector2::Max(rect_max, q);
                    extended = true;
                    projected[static_cast<std::size_t>(projected_count++)] = q;
                }
            }
        }
        // Triangles past the limit have already widened the rectangle but add no area: with
        // counted 6, those starting at 0 and 3 are summed and the one at 6 is not.
        if (static_cast<int>(t) >= counted) {
            continue;
        }
        // The polygon is fanned out from its first point. Half the cross product is a triangle's
        // area and the device square measures 4, hence 0.125: half the screen has a cross product
        // of 4 and adds 0.5. The absolute value makes winding irrelevant.
        for (int k = 1; k + 1 < projected_count; ++k) {
            const Vector2 a{projected[k].x - projected[0].x, projected[k].y - projected[0].y};
            const Vector2 b{projected[k + 1].x - projected[0].x, projected[k + 1].y - projected[0].y};
            sum += std::fabs(a.x * b.y - a.y * b.x) * 0.125f;
        }
    }
    rect_min_ = rect_min;
    rect_max_ = rect_max;
    extended_ = extended;
    sum_ = sum;
}

}  // namespace Lumivane::Gameplay::Render

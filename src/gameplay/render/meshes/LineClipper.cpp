#include "gameplay/render/meshes/LineClipper.h"

#include <algorithm>
#include <utility>

namespace Lumivane::Gameplay::Render {

namespace {

// Signed distance of a vertex to plane k of the square (u >= 0, u <= 1, v >= 0, v <= 1); negative
// outside.
float LineDistance(const MergedVertex& v, int plane) {
    switch (plane) {
        case 0:
            return v.uv1.x;
        case 1:
            return 1.0f - v.uv1.x;
        case 2:
            return v.uv1.y;
        default:
            return 1.0f - v.uv1.y;
    }
}

unsigned LineOutcode(const MergedVertex& v) {
    return (v.uv1.x < 0.0f ? 1u : 0u) | (1.0f - v.uv1.x < 0.0f ? 2u : 0u) | (v.uv1.y < 0.0f ? 4u : 0u) |
           (1.0f - v.uv1.y < 0.0f ? 8u : 0u);
}

}  // namespace

void LineClipper::Clip(std::span<const MergedVertex> vertices, std::span<const std::uint32_t> triangles) {
    vertices_ = vertices;
    crossing_count_ = 0;
    index_count_ = 0;
    if (++stamp_ == 0) {
        edges_.fill({});
        stamp_ = 1;
    }
    // A triangle adds at most 9 indices (a polygon of five corners) and makes at most 8 crossings
    // (two per plane, before later planes drop some), so neither list grows inside the run.
    const std::size_t most = triangles.size() * 3;
    if (indices_.size() < most) {
        indices_.resize(std::max(most, indices_.size() * 2));
    }
    const std::size_t most_crossings = triangles.size() / 3 * 8;
    if (crossings_.size() < most_crossings) {
        crossings_.resize(std::max(most_crossings, crossings_.size() * 2));
    }
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t];
        const std::uint32_t b = triangles[t + 1];
        const std::uint32_t c = triangles[t + 2];
        const MergedVertex& va = vertices_[a];
        const MergedVertex& vb = vertices_[b];
        const MergedVertex& vc = vertices_[c];
        const unsigned ca = LineOutcode(va);
        const unsigned cb = LineOutcode(vb);
        const unsigned cc = LineOutcode(vc);
        if ((ca & cb & cc) != 0) {
            continue;
        }
        const bool first_high = va.uv0.z >= 0.5f;
        const bool same_side = (vb.uv0.z >= 0.5f) == first_high && (vc.uv0.z >= 0.5f) == first_high;
        const unsigned outside = ca | cb | cc;
        if (outside != 0 && same_side) {
            ClipTriangle(a, b, c, ca, cb, cc);
            continue;
        }
        const std::uint32_t corners[3] = {a, b, c};
        AppendFan(corners, 3);
    }
}

void LineClipper::CopyTo(std::span<MergedVertex> vertices,
                         int first_crossing,
                         std::span<std::uint32_t> indices) const {
    std::copy_n(crossings_.begin(), crossing_count_, vertices.begin() + first_crossing);
    const auto base = static_cast<std::uint32_t>(first_crossing);
    for (int k = 0; k < index_count_; ++k) {
        const std::uint32_t index = indices_[static_cast<std::size_t>(k)];
        indices[static_cast<std::size_t>(k)] = (index & kCrossing) != 0 ? base + (index - kCrossing) : index;
    }
}

const MergedVertex& LineClipper::At(std::uint32_t ref) const {
    return (ref & kCrossing) != 0 ? crossings_[ref - kCrossing] : vertices_[ref];
}

std::uint32_t LineClipper::AddCrossing(std::uint32_t from, std::uint32_t to, float t) {
    MergedVertex::Lerp(At(from), At(to), t, crossings_[static_cast<std::size_t>(crossing_count_)]);
    return kCrossing + static_cast<std::uint32_t>(crossing_count_++);
}

void LineClipper::AppendFan(const std::uint32_t* polygon, int count) {
    std::uint32_t* out = indices_.data() + index_count_;
    for (int k = 1; k + 1 < count; ++k) {
        *out++ = polygon[0];
        *out++ = polygon[k];
        *out++ = polygon[k + 1];
    }
    index_count_ += (count - 2) * 3;
}

LineClipper::EdgeCrossings& LineClipper::Edge(std::uint32_t lo, std::uint32_t hi) {
    EdgeCrossings& entry = edges_[(lo * 7 + hi) & (kEdgeSlots - 1)];
    if (entry.stamp != stamp_ || entry.lo != lo || entry.hi != hi) {
        entry.lo = lo;
        entry.hi = hi;
        entry.stamp = stamp_;
        entry.crossing = {kNone, kNone, kNone, kNone};
    }
    return entry;
}

std::uint32_t LineClipper::EdgeCrossing(EdgeCrossings& entry, int plane) {
    std::uint32_t& slot = entry.crossing[static_cast<std::size_t>(plane)];
    if (slot == kNone) {
        // From the lower index to the higher, so both triangles of an edge get the same vertex.
        const float d_from = LineDistance(vertices_[entry.lo], plane);
        const float d_to = LineDistance(vertices_[entry.hi], plane);
        slot = AddCrossing(entry.lo, entry.hi, d_from / (d_from - d_to));
    }
    return slot;
}

void LineClipper::ClipAlongAxis(std::uint32_t a,
                                std::uint32_t b,
                                std::uint32_t c,
                                unsigned codes_a,
                                unsigned codes_b,
                                unsigned codes_c,
                                int axis) {
    // The triangle meets only the two planes of one axis, so its clipped polygon is walked along
    // its own edges: each corner inside both planes, then the edge's crossings in the order the
    // edge meets them. Every crossing is made from the edge's two corners.
    const int low_plane = 2 * axis;
    const std::uint32_t corners[3] = {a, b, c};
    const unsigned codes[3] = {codes_a, codes_b, codes_c};
    bool below[3];
    bool above[3];
    for (int k = 0; k < 3; ++k) {
        below[k] = (codes[k] & (1u << low_plane)) != 0;
        above[k] = (codes[k] & (2u << low_plane)) != 0;
    }
    std::uint32_t polygon[9];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        const int next = k == 2 ? 0 : k + 1;
        if (!below[k] && !above[k]) {
            polygon[count++] = corners[k];
        }
        const bool cross_low = below[k] != below[next];
        const bool cross_high = above[k] != above[next];
        if (!cross_low && !cross_high) {
            continue;
        }
        const std::uint32_t p = corners[k];
        const std::uint32_t q = corners[next];
        EdgeCrossings& edge = Edge(std::min(p, q), std::max(p, q));
        if (cross_low && cross_high) {
            const int first = below[k] ? low_plane : low_plane + 1;
            polygon[count++] = EdgeCrossing(edge, first);
            polygon[count++] = EdgeCrossing(edge, first == low_plane ? low_plane + 1 : low_plane);
        } else {
            polygon[count++] = EdgeCrossing(edge, cross_low ? low_plane : low_plane + 1);
        }
    }
    if (count >= 3) {
        AppendFan(polygon, count);
    }
}

void LineClipper::ClipTriangle(std::uint32_t a,
                               std::uint32_t b,
                               std::uint32_t c,
                               unsigned codes_a,
                               unsigned codes_b,
                               unsigned codes_c) {
    const unsigned outside = codes_a | codes_b | codes_c;
    if ((outside & 0xCu) == 0) {
        ClipAlongAxis(a, b, c, codes_a, codes_b, codes_c, 0);
        return;
    }
    if ((outside & 0x3u) == 0) {
        ClipAlongAxis(a, b, c, codes_a, codes_b, codes_c, 1);
        return;
    }
    // Across both axes a crossing of one plane can be cut away by a later one, so the polygon is
    // clipped plane by plane and only the crossings that remain are kept.
    const int first_crossing = crossing_count_;
    auto* input = &polygons_[0];
    auto* output = &polygons_[1];
    (*input)[0] = a;
    (*input)[1] = b;
    (*input)[2] = c;
    int count = 3;
    for (int plane = 0; plane < 4 && count > 0; ++plane) {
        if ((outside & (1u << plane)) == 0) {
            continue;
        }
        // Each corner's distance is taken once, not once for each of its two edges.
        float distance[8];
        for (int k = 0; k < count; ++k) {
            distance[k] = LineDistance(At((*input)[static_cast<std::size_t>(k)]), plane);
        }
        int written = 0;
        for (int k = 0; k < count; ++k) {
            const int next = k + 1 == count ? 0 : k + 1;
            const std::uint32_t from = (*input)[static_cast<std::size_t>(k)];
            const float d_from = distance[k];
            const float d_to = distance[next];
            if (d_from >= 0.0f) {
                (*output)[static_cast<std::size_t>(written++)] = from;
            }
            if ((d_from >= 0.0f) != (d_to >= 0.0f)) {
                // A plane adds at most two corners, so four planes never pass eight.
                (*output)[static_cast<std::size_t>(written++)] =
                    AddCrossing(from, (*input)[static_cast<std::size_t>(next)], d_from / (d_from - d_to));
            }
        }
        count = written;
        std::swap(input, output);
    }
    if (count < 3) {
        crossing_count_ = first_crossing;
        return;
    }
    // Crossings cut away by a later plane are dropped; the ones kept are renumbered in the
    // polygon's order.
    std::array<MergedVertex, 8> kept_crossings;
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        std::uint32_t& ref = (*input)[static_cast<std::size_t>(k)];
        if ((ref & kCrossing) != 0) {
            kept_crossings[static_cast<std::size_t>(kept)] = crossings_[ref - kCrossing];
            ref = kCrossing + static_cast<std::uint32_t>(first_crossing + kept++);
        }
    }
    std::copy_n(kept_crossings.begin(), kept, crossings_.begin() + first_crossing);
    kept += first_crossing;
    crossing_count_ = kept;
    AppendFan(input->data(), count);
}

}  // namespace Lumivane::Gameplay::Render

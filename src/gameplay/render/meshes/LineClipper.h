#pragma once

// Clips body triangles of the merged long-note mesh to the line sprite's own square (texture
// coordinate 1 in [0, 1] x [0, 1]) for the line submesh, one run of triangles at a time: the
// crossings it makes and the triangles it fans them into are kept here until the mesh writer
// copies them behind the frame's vertices, so runs can be clipped on several threads at once and
// joined in order. A triangle wholly outside one plane is dropped, one inside every plane, or whose
// corners lie on both sides of 0.5 in texture coordinate 0's third component, passes unchanged.
// One clipper per run; not for use from two threads at once.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gameplay/render/meshes/MergedVertex.h"

namespace Lumivane::Gameplay::Render {

class alignas(64) LineClipper {
  public:
    // An index with this bit refers to crossing (index - kCrossing) of this clipper.
    static constexpr std::uint32_t kCrossing = 1u << 31;

    // Clips the triangles (three vertex indices each) of vertices, replacing the last run's output.
    void Clip(std::span<const MergedVertex> vertices, std::span<const std::uint32_t> triangles);
    int CrossingCount() const { return crossing_count_; }
    int IndexCount() const { return index_count_; }
    // Copies the crossings to vertices from first_crossing on and the triangles' indices, the
    // crossings' renumbered, to indices.
    void CopyTo(std::span<MergedVertex> vertices, int first_crossing, std::span<std::uint32_t> indices) const;

  private:
    // The corners' outcodes: a bit per plane (u >= 0, u <= 1, v >= 0, v <= 1) the corner is outside.
    void ClipTriangle(std::uint32_t a,
                      std::uint32_t b,
                      std::uint32_t c,
                      unsigned codes_a,
                      unsigned codes_b,
                      unsigned codes_c);
    void ClipAlongAxis(std::uint32_t a,
                       std::uint32_t b,
                       std::uint32_t c,
                       unsigned codes_a,
                       unsigned codes_b,
                       unsigned codes_c,
                       int axis);
    // Crossings by edge (lower and higher vertex index) for the run whose stamp they carry; a slot
    // taken by another edge only costs that crossing being made again.
    struct EdgeCrossings {
        std::uint32_t lo = 0;
        std::uint32_t hi = 0;
        std::uint32_t stamp = 0;
        std::array<std::uint32_t, 4> crossing{};
    };
    // The edge's slot, emptied first when it held another edge or an earlier run's.
    EdgeCrossings& Edge(std::uint32_t lo, std::uint32_t hi);
    // The edge's crossing of a plane, made on first use.
    std::uint32_t EdgeCrossing(EdgeCrossings& edge, int plane);
    // Appends the crossing at t from one referenced vertex to another.
    std::uint32_t AddCrossing(std::uint32_t from, std::uint32_t to, float t);
    void AppendFan(const std::uint32_t* polygon, int count);
    const MergedVertex& At(std::uint32_t ref) const;

    std::span<const MergedVertex> vertices_;
    std::vector<MergedVertex> crossings_;
    int crossing_count_ = 0;
    std::vector<std::uint32_t> indices_;
    int index_count_ = 0;
    static constexpr int kEdgeSlots = 64;
    static constexpr std::uint32_t kNone = ~0u;
    std::array<EdgeCrossings, kEdgeSlots> edges_{};
    std::uint32_t stamp_ = 0;
    // The plane-by-plane clipping's two polygons, of vertex and crossing references.
    std::array<std::array<std::uint32_t, 8>, 2> polygons_{};
};

}  // namespace Lumivane::Gameplay::Render

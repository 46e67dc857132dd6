#pragma once

// Measures how much of the screen a run of body triangles of the merged long-note mesh covers:
// each triangle is taken to clip space, clipped to the view volume and projected, its area added
// as its share of the 2 x 2 device square (overlaps count twice) when it lies below a given index
// of the list, and the device rectangle of every projected point is kept. Runs are measured apart,
// on several threads at once, and joined in order by the mesh writer. One meter per run; not for
// use from two threads at once.

#include <array>
#include <cstdint>
#include <span>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "gameplay/render/meshes/MergedVertex.h"

namespace Lumivane::Gameplay::Render {

class alignas(64) CoverageMeter {
  public:
    // Measures the triangles of indices (three vertex indices each) under matrix; only those whose
    // first index is below counted (counted from the start of indices) add to the sum.
    void Measure(const Engine::Matrix4x4& matrix,
                 std::span<const MergedVertex> vertices,
                 std::span<const std::uint32_t> indices,
                 int counted);
    float Sum() const { return sum_; }
    // Whether any point was projected, and the device rectangle of those that were.
    bool Extended() const { return extended_; }
    Engine::Vector2 RectMin() const { return rect_min_; }
    Engine::Vector2 RectMax() const { return rect_max_; }

  private:
    // A vertex in clip space with its outcode and, in front of the camera, its device
    // coordinates; valid when stamp is the current run's and index is the vertex's.
    struct Point {
        Engine::Vector4 clip;
        Engine::Vector2 device;
        unsigned code = 0;
        std::uint32_t stamp = 0;
        std::uint32_t index = 0;
    };
    // Triangles of quads and strips reuse vertices of the last few rows, so a small cache by
    // vertex index holds nearly every repeat and stays in the nearest cache of the processor.
    static constexpr int kSlots = 256;

    const Point& At(const Engine::Matrix4x4& matrix,
                    std::span<const MergedVertex> vertices,
                    std::uint32_t index);

    std::array<Point, kSlots> points_{};
    std::uint32_t stamp_ = 0;
    std::array<std::array<Engine::Vector4, 12>, 2> polygons_{};
    float sum_ = 0.0f;
    bool extended_ = false;
    Engine::Vector2 rect_min_;
    Engine::Vector2 rect_max_;
};

}  // namespace Lumivane::Gameplay::Render

#pragma once

// A rectangle of a texture drawn as a quad in world units: its rect in pixels, its pivot (in
// pixels from the rect's bottom-left corner), the border kept unscaled when sliced (left, bottom,
// right, top in pixels) and the pixels per world unit. Its mesh is the rect's quad in units
// around the pivot, with the atlas UVs of its corners. An asset in the object store.
// Main thread only.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class Sprite final : public Object {
  public:
    Sprite() = default;
    // pivot is normalised to the rect ((0.5, 0.5) is its centre). Throws ArgumentNullException
    // without a texture and ArgumentException for a rect outside the texture or a
    // pixels-per-unit value that is not positive.
    static Sprite& Create(std::string_view name,
                          Texture2D* texture,
                          Rect rect,
                          Vector2 pivot,
                          float pixels_per_unit = 100.0f,
                          Vector4 border = {});

    Texture2D* GetTexture() const { return texture_.Get(); }
    const Rect& GetRect() const { return rect_; }
    const Rect& TextureRect() const { return rect_; }
    // Pixels from the rect's bottom-left corner.
    Vector2 Pivot() const { return pivot_; }
    Vector4 Border() const { return border_; }
    float PixelsPerUnit() const { return pixels_per_unit_; }
    // The quad in world units around the pivot.
    Bounds GetBounds() const;

    // The sprite's mesh: 4 corners (bottom-left, bottom-right, top-left, top-right) and two
    // triangles.
    const std::array<Vector2, 4>& Vertices() const { return vertices_; }
    const std::array<Vector2, 4>& UV() const { return uv_; }
    const std::array<std::uint32_t, 6>& Triangles() const { return triangles_; }

  private:
    WeakHandle<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    Vector4 border_;
    float pixels_per_unit_ = 100.0f;
    std::array<Vector2, 4> vertices_{};
    std::array<Vector2, 4> uv_{};
    std::array<std::uint32_t, 6> triangles_{0, 2, 1, 1, 2, 3};
};

}  // namespace Engine

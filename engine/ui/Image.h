#pragma once

// A graphic that draws a sprite (or, without one, a plain rectangle of its colour) over its
// rectangle: Simple stretches the sprite to the rectangle; Sliced keeps the sprite's border at its
// size (one sprite pixel per canvas unit at 100 pixels per unit) and stretches the middle, as
// sprite renderers slice; Filled draws the share FillAmount of the rectangle and of the sprite,
// growing horizontally or vertically from the chosen origin. Main thread only.

#include "engine/core/WeakHandle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteVertex.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image final : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Horizontal fills grow from the left (Start) or right (End), vertical ones from the bottom or
    // top.
    enum class FillOrigin { Start, End };

    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite);
    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit one pixel per canvas
    // unit); nothing without a sprite.
    void SetNativeSize();
    Type GetType() const { return type_; }
    void SetType(Type type);
    void SetFillMethod(FillMethod method, FillOrigin origin);
    float FillAmount() const { return fill_amount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    Material* GetMaterialForRendering() override;

  protected:
    void OnPopulateMesh(VertexHelper& mesh, const Rect& rect) override;

  private:
    void PopulateSliced(VertexHelper& mesh, const Rect& rect, const Sprite& sprite, Color32 color);

    WeakHandle<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fill_method_ = FillMethod::Horizontal;
    FillOrigin fill_origin_ = FillOrigin::Start;
    float fill_amount_ = 1.0f;
    std::vector<SpriteVertex> slice_vertices_;
    std::vector<std::uint32_t> slice_indices_;
};

}  // namespace Engine

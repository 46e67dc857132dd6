#pragma once

// Draws a sprite, simple or sliced, tinted by a colour, through generated geometry in a mesh
// of its own (rebuilt only when the sprite, colour, size, flips or mode change). The material
// defaults to the built-in "Sprites/Default"; the sprite's texture replaces its main texture.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace Engine {

enum class SpriteSortPoint {
    Center,
    Pivot,
};

class SpriteRenderer final : public Renderer {
  public:
    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    SpriteDrawMode DrawMode() const { return draw_mode_; }
    void SetDrawMode(SpriteDrawMode mode);
    // The sliced size in world units; setting a sprite in simple mode takes the sprite's size.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);
    bool FlipX() const { return flip_x_; }
    bool FlipY() const { return flip_y_; }
    void SetFlip(bool flip_x, bool flip_y);
    SpriteSortPoint SortPoint() const { return sort_point_; }
    void SetSortPoint(SpriteSortPoint point) { sort_point_ = point; }

    void PrepareForDraw() override;
    Mesh* DrawMesh() const override;
    Texture* MainTextureOverride() const override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    WeakHandle<Sprite> sprite_;
    WeakHandle<Mesh> mesh_;
    Color color_ = Color::White();
    SpriteDrawMode draw_mode_ = SpriteDrawMode::Simple;
    Vector2 size_;
    bool flip_x_ = false;
    bool flip_y_ = false;
    SpriteSortPoint sort_point_ = SpriteSortPoint::Center;
    bool dirty_ = true;
    std::vector<SpriteVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Engine

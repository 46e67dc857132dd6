/*
 * Checks a texture rect and turns it into the quad that a sprite is drawn with. Create validates
 * everything before it makes the object, then computes positions and texture coordinates once from
 * the rect, pivot and scale. GetBounds and the geometry writer read those stored corners.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectStore.h"

namespace Engine {

Sprite& Sprite::Create(std::string_view name,
                       Texture2D* texture,
                       Rect rect,
                       Vector2 pivot,
                       float pixels_per_unit,
                       Vector4 border) {
    if (texture == nullptr)
        throw ArgumentNullException("texture");
    if (rect.width <= 0.0f || rect.height <= 0.0f || rect.x < 0.0f || rect.y < 0.0f ||
        rect.XMax() > static_cast<float>(texture->Width()) ||
        rect.YMax() > static_cast<float>(texture->Height()))
        throw ArgumentException("Could not create sprite: the rect is outside the texture.", "rect");
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(pixels_per_unit > 0.0f))
        throw ArgumentException("Pixels per unit must be positive.", "pixelsPerUnit");
    Sprite& sprite = ObjectStore::Instance().Create<Sprite>();
    sprite.SetName(name);
    sprite.texture_ = texture;
    sprite.rect_ = rect;
    sprite.pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
    sprite.border_ = border;
    sprite.pixels_per_unit_ = pixels_per_unit;
    const float texture_width = static_cast<float>(texture->Width());
    const float texture_height = static_cast<float>(texture->Height());
    // Bit 0 of the corner number selects right and bit 1 selects top. For a 64 x 32 rect with a
    // centred pivot at 100 pixels per unit, corner 0 is (-0.32, -0.16) and corner 3 is (0.32,
    // 0.16).
    for (int corner = 0; corner < 4; ++corner) {
        const float u = static_cast<float>(corner & 1);
        const float v = static_cast<float>(corner >> 1);
        sprite.vertices_[corner] = {(u * rect.width - sprite.pivot_.x) / pixels_per_unit,
                                    (v * rect.height - sprite.pivot_.y) / pixels_per_unit};
        sprite.uv_[corner] = {(rect.x + u * rect.width) / texture_width,
                              (rect.y + v * rect.height) / texture_height};
    }
    return sprite;
}

Bounds Sprite::GetBounds() const {
    // Corners 0 and 3 are the minimum and maximum because Create accepts only positive rect sizes
    // and scales.
    return Bounds::FromMinMax(Vector3(vertices_[0]), Vector3(vertices_[3]));
}

}  // namespace Engine

/*
 * Builds the geometry of an image and picks its material. OnPopulateMesh hands sliced sprites to
 * PopulateSliced and draws the other cases as one quad, trimmed first when the type is Filled.
 * Without a sprite it uses the white material and the full texture range, which gives a plain
 * coloured rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/SpriteGeometry.h"
#include "engine/ui/FontMaterials.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Canvas units per world unit: a sprite of 100 pixels per unit shows one pixel per canvas unit.
constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

}  // namespace

void Image::SetSprite(Sprite* sprite) {
    sprite_ = sprite;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    const Sprite* sprite = sprite_.Get();
    if (sprite == nullptr)
        return;
    // At 50 pixels per unit each pixel takes 2 canvas units, so a sprite 64 pixels wide becomes
    // 128 wide. GetMesh notices the changed rectangle, so nothing is marked dirty here.
    const float units = 100.0f / sprite->PixelsPerUnit();
    RectTransform& rect = GetRectTransform();
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->GetRect().width * units);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->GetRect().height * units);
}

void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method, FillOrigin origin) {
    fill_method_ = method;
    fill_origin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so going from 1 to 1.5 rebuilds nothing.
    if (clamped == fill_amount_)
        return;
    fill_amount_ = clamped;
    SetVerticesDirty();
}

Material* Image::GetMaterialForRendering() {
    const Sprite* sprite = sprite_.Get();
    return &FontMaterials::ImageMaterial(sprite != nullptr ? sprite->GetTexture() : nullptr);
}

void Image::OnPopulateMesh(VertexHelper& mesh, const Rect& rect) {
    const Color32 color = Color32::FromColor(VertexColor());
    const Sprite* sprite = sprite_.Get();
    Vector2 uv_min{0, 0};
    Vector2 uv_max{1, 1};
    if (sprite != nullptr) {
        uv_min = sprite->UV()[0];
        uv_max = sprite->UV()[3];
    }
    // Sliced without a sprite has no border to keep and falls through to the plain quad.
    if (type_ == Type::Sliced && sprite != nullptr) {
        PopulateSliced(mesh, rect, *sprite, color);
        return;
    }
    Vector2 min = rect.Min();
    Vector2 max = rect.Max();
    if (type_ == Type::Filled) {
        if (fill_amount_ <= 0.0f)
            return;
        const int axis = fill_method_ == FillMethod::Horizontal ? 0 : 1;
        // Cuts the position and the texture range by the same share, so the sprite is cropped, not
        // squeezed. From -100 to 100 with an amount of 0.25, Start keeps -100 to -50 and the first
        // quarter of the texture range; End keeps 50 to 100 and the last quarter.
        auto trim = [&](float& low, float& high, float& uv_low, float& uv_high) {
            const float length = (high - low) * fill_amount_;
            const float uv_length = (uv_high - uv_low) * fill_amount_;
            if (fill_origin_ == FillOrigin::Start) {
                high = low + length;
                uv_high = uv_low + uv_length;
            } else {
                low = high - length;
                uv_low = uv_high - uv_length;
            }
        };
        if (axis == 0)
            trim(min.x, max.x, uv_min.x, uv_max.x);
        else
            trim(min.y, max.y, uv_min.y, uv_max.y);
    }
    mesh.AddQuad(min, max, uv_min, uv_max, color);
}

void Image::PopulateSliced(VertexHelper& mesh, const Rect& rect, const Sprite& sprite, Color32 color) {
    SpriteGeometryOptions options;
    options.draw_mode = SpriteDrawMode::Sliced;
    options.size = rect.Size() / kCanvasUnitsPerWorldUnit;
    options.color = color;
    SpriteGeometry::Write(sprite, options, slice_vertices_, slice_indices_);
    // The grid comes centred on the sprite's pivot in world units; move it onto the rectangle.
    const Rect& sprite_rect = sprite.GetRect();
    // The pivot as a share of the sprite: 16 of 64 pixels is 0.25, which in a rectangle from -100
    // to 100 gives an offset of -50. A side of zero length uses the middle, which avoids a
    // division by zero.
    const Vector2 pivot{sprite_rect.width > 0 ? sprite.Pivot().x / sprite_rect.width : 0.5f,
                        sprite_rect.height > 0 ? sprite.Pivot().y / sprite_rect.height : 0.5f};
    const Vector2 offset = rect.Min() + Vector2::Scale(pivot, rect.Size());
    // The slice indices count from the grid's own first vertex, so they are shifted past vertices
    // already in the mesh.
    const std::uint32_t first = mesh.VertexCount();
    for (const SpriteVertex& vertex : slice_vertices_)
        mesh.AddVert({{vertex.position.x * kCanvasUnitsPerWorldUnit + offset.x,
                       vertex.position.y * kCanvasUnitsPerWorldUnit + offset.y, 0.0f},
                      vertex.color,
                      vertex.uv});
    // Written as i + 2 because size() - 2 would wrap around on an empty list.
    for (std::size_t i = 0; i + 2 < slice_indices_.size(); i += 3)
        mesh.AddTriangle(first + slice_indices_[i], first + slice_indices_[i + 1],
                         first + slice_indices_[i + 2]);
}

}  // namespace Engine

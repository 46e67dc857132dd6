/*
 * Turns a string into glyph quads through a cached text layout. Setters that affect the layout
 * call MarkChanged, which marks both layout and mesh dirty; Layout then does the work for
 * whichever asks first, a preferred-size query or the mesh build, and the other reuses it if
 * rectangle and colour are the same. The material is looked up separately.
 */
#include "engine/ui/Label.h"

#include "engine/core/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/FontMaterials.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Label::Label() : font_(FontLibrary::Default()) {}

Label& Label::CreateChild(std::string_view name,
                          Transform& parent,
                          Vector2 position,
                          Vector2 size,
                          float font_size,
                          Color color,
                          HorizontalAlignment alignment) {
    auto& label =
        RectTransform::CreateChild(name, parent, position, size).GetGameObject().AddComponent<Label>();
    label.SetFontSize(font_size);
    label.SetColor(color);
    label.SetAlignment(alignment, VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    return label;
}

void Label::SetText(std::string_view text) {
    if (text == text_)
        return;
    text_.assign(text);
    MarkChanged();
}

void Label::SetFont(Font* font) {
    if (font == font_)
        return;
    font_ = font;
    MarkChanged();
}

Material* Label::SharedMaterial() {
    if (font_ == nullptr)
        return nullptr;
    Material* material = material_.Get();
    if (material == nullptr)
        return &FontMaterials::MaterialFor(*font_);
    // A derived material keeps pointing at the atlas texture it was copied with; the atlas may
    // have grown into a new texture since.
    Texture2D& atlas = FontMaterials::TextureFor(*font_);
    if (material->MainTexture() != &atlas)
        material->SetMainTexture(&atlas);
    return material;
}

void Label::SetSharedMaterial(Material* material) {
    // The quads do not depend on the material, so nothing is marked dirty. The handle is weak:
    // once the material is gone, SharedMaterial falls back to the font's own.
    material_ = material;
}

void Label::SetSettings(const TextSettings& settings) {
    // This colour records what the last layout was built with, and Layout compares against it, so
    // the caller's value must not replace it.
    const Color color = settings_.color;
    settings_ = settings;
    settings_.color = color;
    MarkChanged();
}

void Label::SetFontSize(float size) {
    settings_.font_size = size;
    MarkChanged();
}

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    settings_.horizontal = horizontal;
    settings_.vertical = vertical;
    MarkChanged();
}

void Label::SetWrapping(bool wrapping) {
    settings_.wrapping = wrapping;
    MarkChanged();
}

void Label::SetOverflow(TextOverflow overflow) {
    settings_.overflow = overflow;
    MarkChanged();
}

void Label::SetCharacterSpacing(float spacing) {
    settings_.character_spacing = spacing;
    MarkChanged();
}

void Label::MarkChanged() {
    layout_dirty_ = true;
    SetVerticesDirty();
}

void Label::Layout(const Rect& rect) {
    const Color color = VertexColor();
    // The colour is part of the test because the quads carry it, while SetColor and SetTint mark
    // only the mesh dirty and leave layout_dirty_ alone. Without it a recoloured label would keep
    // its old quads.
    if (!layout_dirty_ && rect == layout_rect_ && color == settings_.color)
        return;
    settings_.color = color;
    if (font_ != nullptr)
        layout_.Build(*font_, text_, settings_, rect);
    // Without a font, layout_ keeps its earlier content, which is why its readers test font_
    // first.
    layout_rect_ = rect;
    layout_dirty_ = false;
}

float Label::PreferredWidth() {
    Layout(GetRectTransform().GetRect());
    return font_ != nullptr ? layout_.PreferredWidth() : 0.0f;
}

float Label::PreferredHeight() {
    Layout(GetRectTransform().GetRect());
    return font_ != nullptr ? layout_.PreferredHeight() : 0.0f;
}

void Label::OnPopulateMesh(VertexHelper& mesh, const Rect& rect) {
    Layout(rect);
    if (font_ == nullptr)
        return;
    // The texture coordinates stay in atlas pixels, as GraphicKind::Text promises the canvas.
    for (const GlyphQuad& quad : layout_.Quads())
        mesh.AddQuad(quad.min, quad.max, quad.atlas_min, quad.atlas_max, Color32::FromColor(quad.color));
}

}  // namespace Engine

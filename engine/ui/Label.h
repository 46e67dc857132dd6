#pragma once

// A text on a canvas, drawn from its font's signed-distance-field atlas: the text (rich-text
// colour tags when on), its settings (size, alignment, wrapping, overflow, spacing) and the
// preferred size it asks of layouts. Its colour multiplies the tags' colours. Setting a text equal
// to the current one does nothing, and a text no longer than one shown before is stored without
// allocation. Without a font (none could be loaded) it draws nothing. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/WeakHandle.h"
#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

class Label : public Graphic, public ILayoutElement {
  public:
    Label();
    // A label on a new child rect of parent: centred on position (from the parent's centre), of
    // the given size, font size and colour, vertically middle, and not a raycast target.
    static Label& CreateChild(std::string_view name,
                              Transform& parent,
                              Vector2 position,
                              Vector2 size,
                              float font_size,
                              Color color = Color::White(),
                              HorizontalAlignment alignment = HorizontalAlignment::Center);

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    Font* GetFont() const { return font_; }
    void SetFont(Font* font);

    // The material the text is drawn with: the font's own unless another one (a text effect's,
    // derived from it) is set; null puts the font's own back.
    Material* SharedMaterial();
    void SetSharedMaterial(Material* material);

    const TextSettings& Settings() const { return settings_; }
    // Replaces every setting but the colour, which stays the graphic's.
    void SetSettings(const TextSettings& settings);
    float FontSize() const { return settings_.font_size; }
    void SetFontSize(float size);
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    void SetWrapping(bool wrapping);
    void SetOverflow(TextOverflow overflow);
    void SetCharacterSpacing(float spacing);

    // Laid out in the current rectangle.
    float PreferredWidth() override;
    float PreferredHeight() override;
    GraphicKind Kind() const override { return GraphicKind::Text; }
    Material* GetMaterialForRendering() override { return SharedMaterial(); }

  protected:
    void OnPopulateMesh(VertexHelper& mesh, const Rect& rect) override;

  private:
    void Layout(const Rect& rect);
    void MarkChanged();

    std::string text_;
    Font* font_ = nullptr;
    WeakHandle<Material> material_;
    TextSettings settings_;
    TextLayout layout_;
    bool layout_dirty_ = true;
    Rect layout_rect_;
};

}  // namespace Engine

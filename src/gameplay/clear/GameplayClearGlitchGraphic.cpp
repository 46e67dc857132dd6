#include "gameplay/clear/GameplayClearGlitchGraphic.h"

#include <cmath>
#include <vector>

#include "engine/ui/Label.h"
#include "gameplay/clear/ClearTimeline.h"

namespace Lumivane::Gameplay::Clear {
namespace {

// Visible glyphs before the first space: every code point that is neither a space nor a UTF-8
// continuation byte draws one quad.
int GlyphsBeforeSpace(std::string_view text, bool& has_space) {
    const std::size_t space = text.find(' ');
    has_space = space != std::string_view::npos;
    int glyphs = 0;
    for (char c : text.substr(0, space))
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++glyphs;
    return glyphs;
}

}  // namespace

int GameplayClearGlitchGraphic::SourceHeightFor(const GameplayClearStyle& style) {
    return 2 * static_cast<int>(std::ceil(0.035f * style.raysLength + 92.0f));
}

void GameplayClearGlitchGraphic::Prepare(Engine::Label& label, const GameplayClearStyle& style) {
    SetColor(style.tint);
    const std::vector<Engine::UIVertex>& vertices = label.GetMesh().Vertices();
    std::vector<Engine::Rect> boxes;
    boxes.reserve(vertices.size() / 4);
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
        float x_min = vertices[i].position.x;
        float y_min = vertices[i].position.y;
        float x_max = x_min;
        float y_max = y_min;
        for (std::size_t k = i + 1; k < i + 4; ++k) {
            x_min = std::fmin(x_min, vertices[k].position.x);
            y_min = std::fmin(y_min, vertices[k].position.y);
            x_max = std::fmax(x_max, vertices[k].position.x);
            y_max = std::fmax(y_max, vertices[k].position.y);
        }
        boxes.push_back(Engine::Rect::MinMaxRect(x_min, y_min, x_max, y_max));
    }
    bool has_space = false;
    const int first_word_glyphs = GlyphsBeforeSpace(label.Text(), has_space);
    layout_ = ClearBannerLayout::Compute(boxes, first_word_glyphs, has_space);
    inputs_.Prepare(layout_, style);
    source_height_ = SourceHeightFor(style);
    source_draws_ = 0;
    SetVerticesDirty();
}

void GameplayClearGlitchGraphic::RenderAt(const GameplayClearStyle& style, float t) {
    if (inputs_.Update(style, t, cache_source_) || !cache_source_)
        ++source_draws_;
    const bool glow = ClearTimeline::GlowRamp(t) * style.glowExposure > 0.0f;
    if (glow != glow_shown_) {
        glow_shown_ = glow;
        SetVerticesDirty();
    }
}

void GameplayClearGlitchGraphic::OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) {
    if (rect.height <= 0.0f)
        return;
    const float height = glow_shown_ ? rect.height : static_cast<float>(source_height_);
    const float centre_y = rect.y + 0.5f * rect.height;
    const float v_half = height / (2.0f * rect.height);
    mesh.AddQuad({rect.XMin(), centre_y - 0.5f * height}, {rect.XMax(), centre_y + 0.5f * height},
                 {0.0f, 0.5f - v_half}, {1.0f, 0.5f + v_half}, Engine::Color32::FromColor(VertexColor()));
}

}  // namespace Lumivane::Gameplay::Clear

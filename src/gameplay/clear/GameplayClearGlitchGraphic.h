#pragma once
// The full-screen graphic that shows the clear banner: it takes the word layout of the banner's
// label once per style, and at each timeline time works out the source pass's inputs, redrawing
// the source only when one of them changed. Its mesh is one quad over the rectangle's full width,
// as tall as the source (or the whole rectangle while the glow shows), in the style's tint.
// Needs a RectTransform. Main thread only.
#include <cstdint>

#include "engine/ui/Graphic.h"
#include "gameplay/clear/ClearBannerLayout.h"
#include "gameplay/clear/ClearSourceInputs.h"
#include "gameplay/clear/GameplayClearStyle.h"

namespace Engine {
class Label;
}

namespace Lumivane::Gameplay::Clear {

class GameplayClearGlitchGraphic : public Engine::Graphic {
  public:
    // Reads the label's laid-out glyphs (the label must have built its mesh) and the style.
    void Prepare(Engine::Label& label, const GameplayClearStyle& style);
    // Updates the inputs for timeline time t and redraws the source when they changed.
    void RenderAt(const GameplayClearStyle& style, float t);

    // When off, the source is redrawn every frame and nothing is clipped.
    bool CacheSource() const { return cache_source_; }
    void SetCacheSource(bool cache) { cache_source_ = cache; }

    const ClearBannerLayout& Layout() const { return layout_; }
    const ClearSourceInputs& Inputs() const { return inputs_; }
    // Height in pixels of the source texture.
    int SourceHeight() const { return source_height_; }
    bool GlowShown() const { return glow_shown_; }
    // How often the source has been drawn since the last Prepare.
    std::int64_t SourceDrawCount() const { return source_draws_; }

    static int SourceHeightFor(const GameplayClearStyle& style);

  protected:
    void OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) override;

  private:
    ClearBannerLayout layout_;
    ClearSourceInputs inputs_;
    int source_height_ = 0;
    bool cache_source_ = true;
    bool glow_shown_ = false;
    std::int64_t source_draws_ = 0;
};

}  // namespace Lumivane::Gameplay::Clear

#pragma once
// The full-screen graphic that shows the clear banner. Per style it bakes the laid-out label's
// glyph coverage into a texture and sizes its render textures; at each timeline time it works out
// the source pass's inputs and runs the off-screen passes: the source only when one of its inputs
// changed, then rays or the cross blur, then the six-level glow. Its mesh is one quad over the
// rectangle's full width, as tall as the source (or the whole rectangle while the glow shows),
// in the style's tint, drawn with its own copy of the display material over the shown texture.
// Without a GPU device, or without the scene's materials, the passes are skipped and only the
// inputs are kept.
// Needs a RectTransform. Main thread only.
#include <array>
#include <cstdint>

#include "engine/core/WeakHandle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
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
    static constexpr int kGlowLevels = 6;

    // Scene data: the material that bakes glyph coverage, the one whose passes make the banner
    // and the display material the canvas draws (each graphic works on copies of the last two).
    void SetGlyphBakeMaterial(Engine::Material* material) { glyph_bake_material_ = material; }
    void SetPrecompositionMaterial(Engine::Material* material) { precomposition_source_ = material; }
    void SetDisplayMaterial(Engine::Material* material) { display_source_ = material; }

    // Reads the label's laid-out glyphs (the label must have built its mesh) and the style.
    void Prepare(Engine::Label& label, const GameplayClearStyle& style);
    // Updates the inputs for timeline time t and runs the passes; the source only when its
    // inputs changed.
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

    Engine::RenderTarget* CoverageTexture() const { return coverage_.Get(); }
    Engine::RenderTarget* SourceTexture() const { return source_.Get(); }
    Engine::RenderTarget* GlowTexture(int level) const { return glow_[level].Get(); }
    // What the display material shows now: the source or the effects texture.
    Engine::Texture* ShownTexture() const;

    Engine::Material* GetMaterialForRendering() override;
    static int SourceHeightFor(const GameplayClearStyle& style);

  protected:
    void OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) override;
    void OnDestroy() override;

  private:
    // Copies the scene's materials on first use; false while the scene data lacks one, in which
    // case only the inputs are kept.
    bool MakeMaterials();
    void MakeTextures(const GameplayClearStyle& style);
    void BakeCoverage(Engine::Label& label);
    void SetStaticInputs(const GameplayClearStyle& style);
    void RenderGlow(Engine::Texture& shown);

    Engine::WeakHandle<Engine::Material> glyph_bake_material_;
    Engine::WeakHandle<Engine::Material> precomposition_source_;
    Engine::WeakHandle<Engine::Material> display_source_;
    Engine::WeakHandle<Engine::Material> precomposition_;
    Engine::WeakHandle<Engine::Material> display_;
    Engine::WeakHandle<Engine::Mesh> bake_mesh_;
    Engine::WeakHandle<Engine::RenderTarget> coverage_;
    Engine::WeakHandle<Engine::RenderTarget> source_;
    Engine::WeakHandle<Engine::RenderTarget> cross_blur_;
    Engine::WeakHandle<Engine::RenderTarget> effects_;
    Engine::WeakHandle<Engine::RenderTarget> glow_source_;
    std::array<Engine::WeakHandle<Engine::RenderTarget>, kGlowLevels> glow_h_;
    std::array<Engine::WeakHandle<Engine::RenderTarget>, kGlowLevels> glow_;
    std::array<float, kGlowLevels> glow_sigma_{};
    std::array<float, kGlowLevels> reach_h_{};
    std::array<float, kGlowLevels> reach_v_{};
    std::array<float, kGlowLevels> reach_out_{};
    float reach_base_ = 0.0f;

    ClearBannerLayout layout_;
    ClearSourceInputs inputs_;
    int source_height_ = 0;
    bool cache_source_ = true;
    bool glow_shown_ = false;
    bool effects_shown_ = false;
    std::int64_t source_draws_ = 0;
};

}  // namespace Lumivane::Gameplay::Clear

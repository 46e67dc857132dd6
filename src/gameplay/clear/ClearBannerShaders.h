#pragma once
// The clear banner's three shaders, registered on first use:
// - "Gameplay/Clear Glyph Bake" draws a label's distance-field glyph quads as coverage into a
//   texture over the rectangle "_BakeRect" (centre, size) with the edge at "_FaceThreshold".
// - "Gameplay/Clear Precomposition", seven full-target passes: 0 the source (words, typing cursor
//   and reveal, glitch rows, shape, cover bar; limited to "_ContentX"), 1 light rays, 2 and 3 the
//   cross blur, 4 the glow source (the banner band placed on the whole canvas), 5 and 6 one glow
//   level's horizontal and vertical blur ("_GlowSigma", cut off beyond "_GlowReach").
// - "Gameplay/Clear Display", the canvas material: the shown texture in the banner's band plus
//   the six glow levels "_Glow0".."_Glow5" times "_GlowExposure", in the vertex colour.
// Positions in the source are pixels from its centre, y up. Main thread only.

namespace Engine {
class Shader;
}

namespace Lumivane::Gameplay::Clear {

class ClearBannerShaders {
  public:
    enum Pass {
        kSourcePass,
        kRaysPass,
        kCrossPass,
        kCrossCombinePass,
        kGlowSourcePass,
        kGlowHPass,
        kGlowVPass
    };

    static Engine::Shader& GlyphBake();
    static Engine::Shader& Precomposition();
    static Engine::Shader& Display();
};

}  // namespace Lumivane::Gameplay::Clear

#pragma once

// The shaders of the play screen's procedural sky, registered as engine shaders on first use
// (GLSL that stays inside OpenGL ES 3.0). The sky is a tunnel of nebula around the world's z axis
// (the direction the chart flows along) with stars on its wall that stream out of the vanishing
// point at `_ScrollOffset`, stretched along the flow by `_StarStretch`; `_Blood` (0 to 10) reddens
// it and `_BloodGray` (0 to 1) greys it. The two hemispheres (ahead of and behind z = 0) each have
// their own tunnel, blended across |z| < 0.15.
// - "Lumivane/Sky": one pass in the background queue that a full-screen triangle (clip-space
//   positions) draws behind everything, with no depth test or write. Keyword
//   "LUMIVANE_SKY_CACHED_BODY" samples the nebula from `_SkyBody` through `_SkyBodyRight`,
//   `_SkyBodyUp` and `_SkyBodyForward` instead of computing it; "LUMIVANE_SKY_SINGLE_HEMISPHERE"
//   computes only the hemisphere the pixel looks into (exact when the whole view keeps clear of
//   the blend band). Properties `_ScrollOffset`, `_FlowTime`, `_StarStretch`, `_Blood`,
//   `_BloodGray`, and the colours `_DeepColor`, `_NebulaColor` and `_GlowColor`.
// - "Lumivane/Sky Body": the nebula alone, drawn procedurally (3 vertices, no mesh) into the
//   quarter-resolution body texture along the rays `_SkyBodyRay0`, `_SkyBodyRayX`, `_SkyBodyRayY`;
//   it knows "LUMIVANE_SKY_SINGLE_HEMISPHERE".
// Main thread only.

namespace Engine {
class Shader;
}

namespace Lumivane::Scenes::GameplayScene {

class SkyShaders {
  public:
    static constexpr int kSkyQueue = 1000;

    static Engine::Shader& Sky();
    static Engine::Shader& SkyBody();
};

}  // namespace Lumivane::Scenes::GameplayScene

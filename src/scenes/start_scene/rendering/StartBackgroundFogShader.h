#pragma once

// The shader "Custom/StartBackground_Fog" of the start scene's fog (GLSL inside OpenGL ES 3.0),
// registered on first use. Both passes draw a full-screen triangle in a camera's frame and rebuild
// each pixel's world point from the camera's view-projection and a depth.
// - Pass 0, fog factors: from "_FogDepthTexture" (scaled by "_FogDepthScale"), the fog thickness
//   along the camera ray to the nearest of four depths inside the texel of the factor texture
//   ("_FogFactorTexelSize"), for a density "_FogDensity" at height "_FogHeightStart" that falls
//   off exponentially by "_FogHeightFalloff"; the factor 1 - exp(-thickness) goes to red. Taking
//   the nearest depth keeps heavy background fog from bleeding over near edges when upsampled.
// - Pass 1, composite: the colour "_MainTex" mixed towards "_FogColor" by the factor of
//   "_FogFactorTex" (times the colour's alpha), plus a glow of the fog colour towards
//   "_SunShaftDirection" inside the fog, "_SunShaftStrength" strong and as tight as
//   "_SunShaftFalloff". A direction without length gives no glow.
// Main thread only.

namespace Engine {
class Shader;
}

namespace Lumivane::Scenes::StartScene::Rendering {

class StartBackgroundFogShader {
  public:
    static constexpr const char* kName = "Custom/StartBackground_Fog";

    // The shader registered under kName, made now when there is none.
    static Engine::Shader& Get();
};

}  // namespace Lumivane::Scenes::StartScene::Rendering

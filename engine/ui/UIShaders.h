#pragma once

// The canvas's two shaders, registered on first use: "UI/Default" (vertex colour times the main
// texture) and "UI/Distance Field" (signed-distance-field text with the keywords GLOW_ON,
// OUTLINE_ON and UNDERLAY_ON and the properties "_GlowColor", "_GlowOffset", "_GlowInner",
// "_GlowOuter", "_GlowPower", "_OutlineColor", "_OutlineWidth", "_UnderlayColor",
// "_UnderlayOffsetX", "_UnderlayOffsetY", "_UnderlayDilate", "_UnderlaySoftness"). Both take
// positions in screen pixels and the screen-to-clip matrix as the object matrix, clip to the
// box carried by each vertex with soft edges, and blend with straight alpha.
// Main thread only.

namespace Engine {

class Shader;

class UIShaders {
  public:
    static Shader& Default();
    static Shader& DistanceField();
};

}  // namespace Engine

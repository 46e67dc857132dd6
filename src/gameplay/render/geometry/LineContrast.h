#pragma once

// The grey of a bar line drawn over a track: the light or dark grey that stands out from the
// track's colour over the floor, toned down to a contrast ratio of 2 where either grey would stand
// out more. Pure function; any thread.

#include "engine/math/Color.h"

namespace Lumivane::Gameplay::Render {

class LineContrast {
  public:
    static constexpr float kLightGrey = 221.0f / 255.0f;
    static constexpr float kDarkGrey = 48.0f / 255.0f;

    // The grey level (0 to 1) of a line of the given alpha over the track colour, which is itself
    // blended by its alpha over the base colour.
    static float Grey(Engine::Color track_color, Engine::Color base_color, float line_alpha);
    // Relative luminance of an sRGB colour (alpha ignored).
    static float Luminance(Engine::Color color);
};

}  // namespace Lumivane::Gameplay::Render

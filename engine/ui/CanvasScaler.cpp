/*
 * Computes the factor between layout units and screen pixels by averaging the width and height
 * ratios as logarithms, weighted by the match value.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/base/Mathf.h"

namespace Engine {

float CanvasScaler::ScaleFactorFor(Vector2 screen_size) const {
    if (mode_ == ScaleMode::ConstantPixelSize)
        return constant_scale_factor_;
    // Logarithms need positive ratios, so a degenerate size gives scale 1.
    if (screen_size.x <= 0.0f || screen_size.y <= 0.0f || reference_resolution_.x <= 0.0f ||
        reference_resolution_.y <= 0.0f)
        return 1.0f;
    // For 3840x1080 against 1920x1080 the logs are 1 and 0; an even match gives 0.5, so a factor
    // of about 1.41.
    const float log_width = std::log2(screen_size.x / reference_resolution_.x);
    const float log_height = std::log2(screen_size.y / reference_resolution_.y);
    return std::exp2(Mathf::Lerp(log_width, log_height, match_));
}

}  // namespace Engine

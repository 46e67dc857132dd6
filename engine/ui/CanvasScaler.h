#pragma once

// Scales a root canvas so that its layout, made for a reference resolution (1920 × 1080 by
// default), fits the screen: the scale factor is blended between fitting the width and fitting
// the height, in log space, so that a screen twice as wide and half as tall as the reference
// keeps scale 1 at an even blend. With ConstantPixelSize the factor is fixed. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine {

class CanvasScaler final : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    Vector2 ReferenceResolution() const { return reference_resolution_; }
    void SetReferenceResolution(Vector2 resolution) { reference_resolution_ = resolution; }
    // 0 fits the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    float ConstantScaleFactor() const { return constant_scale_factor_; }
    void SetConstantScaleFactor(float factor) { constant_scale_factor_ = factor; }

    // The canvas's scale factor on a screen of the given size in pixels.
    float ScaleFactorFor(Vector2 screen_size) const;

  private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_resolution_{1920.0f, 1080.0f};
    float match_ = 0.5f;
    float constant_scale_factor_ = 1.0f;
};

}  // namespace Engine

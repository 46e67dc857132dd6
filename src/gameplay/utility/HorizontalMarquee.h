#pragma once

// Scrolls a single-line label that is wider than its viewport back and forth: a pause at the
// start, a linear scroll to the end, a pause at the end, a jump back, and again. Labels that fit
// stay still (centred when asked). While scrolling, the viewport's mask gets soft edges. Sits on
// the label's object; the viewport defaults to the label's parent rectangle. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Label;
class RectMask;
class RectTransform;
}  // namespace Engine

namespace Lumivane::Utility {

class HorizontalMarquee final : public Engine::Component {
  public:
    enum class Phase { Idle = 0, StartPause = 1, Scrolling = 2, EndPause = 3 };

    // Scene data; set before the component is first enabled.
    void SetViewport(Engine::RectTransform* viewport) { viewport_ = viewport; }
    void SetAddRectMaskAutomatically(bool add) { add_rect_mask_automatically_ = add; }
    void SetEdgeSoftness(int pixels) { edge_softness_ = pixels; }
    void SetScrollSpeed(float pixels_per_second) { scroll_speed_ = pixels_per_second; }
    void SetStartPauseDuration(float seconds) { start_pause_duration_ = seconds; }
    void SetEndPauseDuration(float seconds) { end_pause_duration_ = seconds; }
    void SetUseUnscaledTime(bool unscaled) { use_unscaled_time_ = unscaled; }
    void SetCenterWhenShort(bool center) { center_when_short_ = center; }

    Phase CurrentPhase() const { return phase_; }
    float Overflow() const { return overflow_; }

  protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Layout(float label_width, float viewport_width);
    void Advance(float dt);
    void Reset();
    void EnterPhase(Phase phase);
    void PlaceAt(float x);

    Engine::WeakHandle<Engine::RectTransform> viewport_;
    bool add_rect_mask_automatically_ = true;
    int edge_softness_ = 24;
    float scroll_speed_ = 40.0f;
    float start_pause_duration_ = 0.5f;
    float end_pause_duration_ = 1.0f;
    bool use_unscaled_time_ = true;
    bool center_when_short_ = false;

    Engine::WeakHandle<Engine::Label> label_;
    Engine::WeakHandle<Engine::RectTransform> rect_;
    Engine::WeakHandle<Engine::RectMask> mask_;
    Engine::Vector2 rest_position_;
    Engine::Vector2 saved_softness_;
    float measured_label_width_ = -1.0f;
    float measured_viewport_width_ = -1.0f;
    float overflow_ = 0.0f;
    float scroll_duration_ = 0.0f;
    Phase phase_ = Phase::Idle;
    float phase_time_ = 0.0f;
};

}  // namespace Lumivane::Utility

/*
 * Scrolls a label that is wider than its viewport, in a loop of pause, steady scroll to the left,
 * pause and jump back. OnEnable records the rest position and the mask softness, LateUpdate
 * measures and calls Layout when a width has changed, and Advance then steps the phases. Layout
 * and OnDisable both go through Reset, which puts the label back at rest. While the phase is Idle,
 * no time is counted and the label stays put.
 */
#include "gameplay/utility/HorizontalMarquee.h"

#include <algorithm>

#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Lumivane::Utility {

using Engine::Mathf;

void HorizontalMarquee::OnEnable() {
    label_ = GetComponent<Engine::Label>();
    rect_ = dynamic_cast<Engine::RectTransform*>(&GetTransform());
    if (!viewport_ && rect_) {
        viewport_ = dynamic_cast<Engine::RectTransform*>(rect_->Parent());
    }
    if (rect_) {
        // OnDisable moves the label back here, so enabling it again reads the true rest position
        // and not a half-scrolled one.
        rest_position_ = rect_->AnchoredPosition();
    }
    if (Engine::Label* label = label_.Get()) {
        label->SetWrapping(false);
        label->SetOverflow(Engine::TextOverflow::Overflow);
        label->SetAlignment(Engine::HorizontalAlignment::Left, label->Settings().vertical);
    }
    mask_ = nullptr;
    if (Engine::RectTransform* viewport = viewport_.Get()) {
        Engine::GameObject& owner = viewport->GetGameObject();
        Engine::RectMask* mask = owner.GetComponent<Engine::RectMask>();
        if (mask == nullptr && add_rect_mask_automatically_) {
            mask = &owner.AddComponent<Engine::RectMask>();
        }
        mask_ = mask;
        if (mask != nullptr) {
            // Kept because Layout overwrites the softness while the text scrolls; OnDisable puts
            // it back.
            saved_softness_ = mask->Softness();
        }
    }
    phase_ = Phase::Idle;
    phase_time_ = 0.0f;
    // No real width is negative, so the next LateUpdate that finds both label and viewport calls
    // Layout.
    measured_label_width_ = -1.0f;
    measured_viewport_width_ = -1.0f;
}

void HorizontalMarquee::LateUpdate() {
    Engine::RectTransform* viewport = viewport_.Get();
    Engine::Label* label = label_.Get();
    if (viewport == nullptr || label == nullptr) {
        return;
    }
    const float label_width = label->PreferredWidth();
    const float viewport_width = viewport->GetRect().width;
    if (!Mathf::Approximately(label_width, measured_label_width_) ||
        !Mathf::Approximately(viewport_width, measured_viewport_width_)) {
        Layout(label_width, viewport_width);
    }
    if (phase_ != Phase::Idle) {
        Advance(use_unscaled_time_ ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
    }
}

void HorizontalMarquee::OnDisable() {
    Reset();
    if (Engine::RectMask* mask = mask_.Get()) {
        mask->SetSoftness(saved_softness_);
    }
}

void HorizontalMarquee::Layout(float label_width, float viewport_width) {
    Reset();
    measured_label_width_ = label_width;
    measured_viewport_width_ = viewport_width;
    // A label 300 wide in a viewport 200 wide overflows by 100; at a speed of 50 the scroll lasts
    // 2 seconds.
    overflow_ = std::max(label_width - viewport_width, 0.0f);
    // Requiring a positive speed also keeps the duration below from dividing by zero. An overflow
    // of up to 0.01 counts as fitting.
    const bool scrolls = overflow_ > 0.01f && scroll_speed_ > 0.0f;
    if (Engine::Label* label = label_.Get()) {
        const bool centred = !scrolls && center_when_short_;
        label->SetAlignment(centred ? Engine::HorizontalAlignment::Center : Engine::HorizontalAlignment::Left,
                            label->Settings().vertical);
    }
    if (Engine::RectMask* mask = mask_.Get()) {
        // Only the horizontal softness changes; the vertical value stays as saved.
        mask->SetSoftness(scrolls ? Engine::Vector2{static_cast<float>(edge_softness_), saved_softness_.y}
                                  : saved_softness_);
    }
    if (scrolls) {
        scroll_duration_ = overflow_ / scroll_speed_;
        EnterPhase(Phase::StartPause);
    }
}

void HorizontalMarquee::Advance(float dt) {
    phase_time_ += dt;
    switch (phase_) {
        case Phase::StartPause:
            if (phase_time_ >= start_pause_duration_) {
                EnterPhase(Phase::Scrolling);
            }
            break;
        case Phase::Scrolling: {
            // Clamping stops a long frame from carrying the label past its end: with an overflow
            // of 100 it halts exactly 100 left of its rest position.
            const float p = scroll_duration_ <= 0.0f ? 1.0f : Mathf::Clamp01(phase_time_ / scroll_duration_);
            PlaceAt(rest_position_.x - p * overflow_);
            if (p >= 1.0f) {
                EnterPhase(Phase::EndPause);
            }
            break;
        }
        case Phase::EndPause:
            if (phase_time_ >= end_pause_duration_) {
                PlaceAt(rest_position_.x);
                EnterPhase(Phase::StartPause);
            }
            break;
        case Phase::Idle:
            break;
    }
}

void HorizontalMarquee::Reset() {
    phase_ = Phase::Idle;
    phase_time_ = 0.0f;
    PlaceAt(rest_position_.x);
}

// The clock restarts at zero, so time beyond the end of a phase is dropped, and one Advance
// crosses at most one phase boundary.
void HorizontalMarquee::EnterPhase(Phase phase) {
    phase_ = phase;
    phase_time_ = 0.0f;
}

void HorizontalMarquee::PlaceAt(float x) {
    if (Engine::RectTransform* rect = rect_.Get()) {
        rect->SetAnchoredPosition({x, rest_position_.y});
    }
}

}  // namespace Lumivane::Utility

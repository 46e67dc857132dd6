#pragma once

// A chart object that can be shown: its scroll position and the view a presenter attached to it.
// LongVisualObject adds an end time and end position. Main thread only.

#include "gameplay/notes/ChartObject.h"

namespace Lumivane::Gameplay::Notes {

class INotePresenter;
class IScrollTimeline;

class VisualObject : public ChartObject {
  public:
    // Scroll position at the object's time, as of the last recomputation.
    double Position() const { return position_; }
    // True while a presenter's view (or batch registration) is attached.
    bool IsVisible() const { return presenter_ != nullptr; }
    // True while this object or a part drawn with it (a hook's ending, a slide's nodes) has a view.
    virtual bool AnyViewShown() const { return IsVisible(); }

    // Called by the presenter that attaches a view; Despawn gives it back to that presenter.
    // view_slot is the presenter's own number for the view (-1 for a batch registration).
    void AttachView(INotePresenter& presenter, int view_slot = -1) {
        presenter_ = &presenter;
        view_slot_ = view_slot;
    }
    int ViewSlot() const { return view_slot_; }
    void Despawn();

    virtual void RecomputePosition(const IScrollTimeline& timeline);

  protected:
    VisualObject() = default;
    VisualObject(const VisualObject&) = default;
    VisualObject& operator=(const VisualObject&) = default;

  private:
    double position_ = 0.0;
    INotePresenter* presenter_ = nullptr;
    int view_slot_ = -1;
};

class LongVisualObject : public VisualObject {
  public:
    int EndTime() const { return end_time_; }
    virtual void SetEndTime(int time_ms) { end_time_ = time_ms; }
    double EndPosition() const { return end_position_; }

    void RecomputePosition(const IScrollTimeline& timeline) override;

  protected:
    LongVisualObject() = default;
    LongVisualObject(const LongVisualObject&) = default;
    LongVisualObject& operator=(const LongVisualObject&) = default;

  private:
    int end_time_ = 0;
    double end_position_ = 0.0;
};

}  // namespace Lumivane::Gameplay::Notes

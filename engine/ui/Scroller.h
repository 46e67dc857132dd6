#pragma once

// The input and motion of a recycling scroll view: a position measured in items (0 is the
// first item at the view's anchor point) that a drag along one axis moves by one item per cell
// size of pointer travel, that settles on the nearest item when the drag ends (over the snap
// duration, out-cubic, on unscaled time) and that ScrollTo moves to an item over a given time.
// Bounded scrollers stay within the first and last item; looping ones run on past both ends.
// OnValueChanged reports every move; OnSelectionChanged the item it settled on (modulo the count
// when looping). Main thread only.

#include "engine/base/Event.h"
#include "engine/tween/Ease.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

class Scroller final : public Component,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
  public:
    enum class Axis { Horizontal, Vertical };

    void SetAxis(Axis axis) { axis_ = axis; }
    // Pointer travel, in canvas units, that moves the position by one item.
    void SetCellSize(float size) { cell_size_ = size; }
    void SetLooping(bool looping) { looping_ = looping; }
    bool Looping() const { return looping_; }
    void SetSnapDuration(float seconds) { snap_duration_ = seconds; }
    void SetTotalCount(int count);
    int TotalCount() const { return total_count_; }

    float Position() const { return position_; }
    // Jumps there now (clamped when bounded); stops any motion.
    void JumpTo(float position);
    // Moves to the item over seconds with the ease, then reports it selected.
    void ScrollTo(int index, float seconds, Ease ease = Ease::OutCubic);
    bool IsMoving() const { return animating_ || dragging_; }

    Event<float>& OnValueChanged() { return on_value_changed_; }
    Event<int>& OnSelectionChanged() { return on_selection_changed_; }

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

  protected:
    void Update() override;

  private:
    float Clamp(float position) const;
    void Move(float position);
    int SelectionOf(float position) const;

    Axis axis_ = Axis::Horizontal;
    float cell_size_ = 400.0f;
    bool looping_ = false;
    float snap_duration_ = 0.3f;
    int total_count_ = 0;
    float position_ = 0.0f;
    bool dragging_ = false;
    bool animating_ = false;
    float animation_from_ = 0.0f;
    float animation_to_ = 0.0f;
    float animation_time_ = 0.0f;
    float animation_duration_ = 0.0f;
    Ease animation_ease_ = Ease::OutCubic;
    Event<float> on_value_changed_;
    Event<int> on_selection_changed_;
};

}  // namespace Engine

#pragma once

// Turns pointer input from the mouse and from touches into UI events. The platform queues one
// PointerSample per pointer change; each Update (of the one enabled event system) raycasts every
// root canvas from the highest sorting order down and sends, per sample: exit and enter as the
// pointer moves between objects; down on press (to the first down or click handler up from the
// hit); begin-drag once the pointer has moved the drag threshold from where it was pressed (a
// drag taken by another object than the pressed one ends the press without a click) and drag on
// every move after; on release up, click when the release is over the pressed object's click
// handler and no other object took a drag, and end-drag. Touch pointers leave (exit) on release;
// a cancel releases without a click. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class GameObject;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerSample {
    int pointer_id = PointerEventData::kMouse;
    // Screen pixels, origin bottom-left.
    Vector2 position;
    PointerPhase phase = PointerPhase::Move;
};

class EventSystem final : public Component {
  public:
    static constexpr int kMaxPointers = 11;

    // The enabled event system, or null.
    static EventSystem* Current();

    // Pixels the pointer moves from its press before a drag begins.
    float DragThreshold() const { return drag_threshold_; }
    void SetDragThreshold(float pixels) { drag_threshold_ = pixels; }

    // Queues input for the next Update; samples of pointers beyond kMaxPointers at once are
    // dropped.
    void QueuePointer(const PointerSample& sample);
    // Handles the queued samples now (Update does it each frame).
    void ProcessQueued();

    // The object of the top graphic under screen_point across every root canvas, or null.
    GameObject* RaycastTop(Vector2 screen_point) const;
    // Whether the pointer (mouse, or a finger that is down) is over a UI object.
    bool IsPointerOverGameObject(int pointer_id = PointerEventData::kMouse) const;
    // Whether some pointer went down in a sample handled during this frame (before or inside this
    // frame's Update of the event system), and where the last such press was (screen pixels,
    // origin bottom-left). Read it after the event system's Update, in LateUpdate.
    bool WasPointerPressedThisFrame() const;
    Vector2 LastPressPosition() const { return last_press_position_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { ProcessQueued(); }

  private:
    PointerEventData* FindPointer(int pointer_id);
    PointerEventData* AcquirePointer(int pointer_id);
    void Process(PointerEventData& pointer, const PointerSample& sample);
    void UpdateHover(PointerEventData& pointer, GameObject* target);
    void Press(PointerEventData& pointer, GameObject* target);
    void Move(PointerEventData& pointer);
    void Release(PointerEventData& pointer, GameObject* target, bool canceled);

    float drag_threshold_ = 10.0f;
    // The frame count of the last handled press; -1 before any.
    std::int64_t last_press_frame_ = -1;
    Vector2 last_press_position_;
    std::vector<PointerSample> queue_;
    std::array<PointerEventData, kMaxPointers> pointers_{};
    std::array<bool, kMaxPointers> in_use_{};
};

}  // namespace Engine

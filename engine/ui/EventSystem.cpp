/*
 * Turns queued pointer samples into hover, press, drag and click calls on the components under the
 * pointer. ProcessQueued takes the samples in order, finds or assigns a slot for each pointer id,
 * and Process raycasts and dispatches by phase. UpdateHover tracks entered objects, while Press
 * chooses the press and drag receivers that Move and Release then use, wherever the pointer has
 * gone since. A pointer's state lives in its slot between frames, with targets held as handles
 * because handlers may destroy objects.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

namespace {

// In enabling order; the front one is Current, so a system enabled later takes over only once
// those before it are disabled.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The cast goes sideways from Component to a handler interface, so any component can take part by
// implementing it. Disabled components are passed over.
template <typename THandler>
THandler* HandlerOn(GameObject& game_object) {
    for (Component* component : game_object.Components())
        if (auto* handler = dynamic_cast<THandler*>(component);
            handler != nullptr && component->IsActiveAndEnabled())
            return handler;
    return nullptr;
}

// The first object from game_object upwards with an enabled THandler, or null.
template <typename THandler>
GameObject* HandlerObject(GameObject* game_object) {
    for (Transform* current = game_object != nullptr ? &game_object->GetTransform() : nullptr;
         current != nullptr; current = current->Parent())
        if (HandlerOn<THandler>(current->GetGameObject()) != nullptr)
            return &current->GetGameObject();
    return nullptr;
}

// Sends the event to every THandler on game_object (when there is one).
template <typename THandler>
void Send(GameObject* game_object, PointerEventData& event, void (THandler::*method)(PointerEventData&)) {
    if (game_object == nullptr)
        return;
    // Collected first, as a handler may add or remove components.
    THandler* handlers[8];
    std::size_t count = 0;
    for (Component* component : game_object->Components())
        if (auto* handler = dynamic_cast<THandler*>(component);
            handler != nullptr && component->IsActiveAndEnabled() && count < std::size(handlers))
            handlers[count++] = handler;
    for (std::size_t i = 0; i < count; ++i)
        (handlers[i]->*method)(event);
}

bool IsAncestorOrSelf(const Transform& ancestor, const Transform& transform) {
    return &ancestor == &transform || transform.IsChildOf(ancestor);
}

}  // namespace

EventSystem* EventSystem::Current() {
    const std::vector<EventSystem*>& systems = EnabledSystems();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
    queue_.reserve(32);
}

void EventSystem::OnDisable() {
    std::vector<EventSystem*>& systems = EnabledSystems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    // Held pointers are released as canceled, with no target: the pressed object gets its
    // pointer-up and a running drag its end, but no click follows.
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (in_use_[i] && pointers_[i].pressed)
            Release(pointers_[i], nullptr, true);
    in_use_.fill(false);
    queue_.clear();
}

void EventSystem::QueuePointer(const PointerSample& sample) {
    queue_.push_back(sample);
}

bool EventSystem::WasPointerPressedThisFrame() const {
    // A frame stamp needs no reset: a press of any pointer counts until the frame number moves on.
    return last_press_frame_ == Time::FrameCount();
}

void EventSystem::ProcessQueued() {
    // Handlers may queue more input; that waits for the next frame.
    const std::size_t count = queue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a handler that queues more input may make the vector reallocate.
        const PointerSample sample = queue_[i];
        // With every slot taken by other pointers, the sample is dropped.
        if (PointerEventData* pointer = AcquirePointer(sample.pointer_id))
            Process(*pointer, sample);
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
}

GameObject* EventSystem::RaycastTop(Vector2 screen_point) const {
    const std::vector<Canvas*>& roots = Canvas::RootCanvases();
    // Roots are sorted in drawing order, so walking backwards asks the topmost canvas first, and
    // the first hit wins.
    for (auto canvas = roots.rbegin(); canvas != roots.rend(); ++canvas) {
        const GraphicRaycaster* raycaster = (*canvas)->GetComponent<GraphicRaycaster>();
        if (raycaster == nullptr || !raycaster->IsActiveAndEnabled())
            continue;
        if (Graphic* hit = raycaster->Raycast(screen_point))
            return &hit->GetGameObject();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointer_id) const {
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (in_use_[i] && pointers_[i].pointer_id == pointer_id)
            return pointers_[i].pointer_enter.IsAlive();
    return false;
}

PointerEventData* EventSystem::FindPointer(int pointer_id) {
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        if (in_use_[i] && pointers_[i].pointer_id == pointer_id)
            return &pointers_[i];
    return nullptr;
}

// An id keeps its slot while in use. A newly taken slot is reset first, so a touch inherits no
// hover, press or drag from the previous user.
PointerEventData* EventSystem::AcquirePointer(int pointer_id) {
    if (PointerEventData* pointer = FindPointer(pointer_id))
        return pointer;
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        if (!in_use_[i]) {
            in_use_[i] = true;
            pointers_[i] = PointerEventData{};
            pointers_[i].pointer_id = pointer_id;
            return &pointers_[i];
        }
    }
    return nullptr;
}

// The pointer must be an element of pointers_, since its slot index is computed from its address.
// Hover is updated before the press or release, so an object is entered before it is pressed.
void EventSystem::Process(PointerEventData& pointer, const PointerSample& sample) {
    pointer.delta = sample.position - pointer.position;
    pointer.position = sample.position;
    GameObject* target = RaycastTop(sample.position);
    pointer.raycast_target = target;
    switch (sample.phase) {
        case PointerPhase::Down:
            // A press isn't a movement, and a new touch has no real previous position to measure
            // from.
            pointer.delta = Vector2::Zero();
            last_press_frame_ = Time::FrameCount();
            last_press_position_ = sample.position;
            UpdateHover(pointer, target);
            Press(pointer, target);
            break;
        case PointerPhase::Move:
            UpdateHover(pointer, target);
            if (pointer.pressed)
                Move(pointer);
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            UpdateHover(pointer, target);
            Release(pointer, target, sample.phase == PointerPhase::Cancel);
            // A lifted touch is no longer anywhere, so it leaves what it hovered over and frees
            // its slot. The mouse keeps both, since it still points at something.
            if (pointer.pointer_id != PointerEventData::kMouse) {
                UpdateHover(pointer, nullptr);
                in_use_[static_cast<std::size_t>(&pointer - pointers_.data())] = false;
            }
            break;
    }
}

// Sends exits from the old target upwards, then enters from the new target upwards, both stopping
// below their nearest common ancestor. Moving from button A to button B in one panel exits A and
// enters B, and the panel hears nothing. Moving from the panel onto A only enters A.
void EventSystem::UpdateHover(PointerEventData& pointer, GameObject* target) {
    GameObject* previous = pointer.pointer_enter.Get();
    if (previous == target)
        return;
    // Objects that hold both the old and the new target stay entered.
    Transform* common = nullptr;
    if (previous != nullptr && target != nullptr)
        for (Transform* t = &previous->GetTransform(); t != nullptr && common == nullptr; t = t->Parent())
            if (IsAncestorOrSelf(*t, target->GetTransform()))
                common = t;
    if (previous != nullptr)
        for (Transform* t = &previous->GetTransform(); t != nullptr && t != common; t = t->Parent())
            Send<IPointerExitHandler>(&t->GetGameObject(), pointer, &IPointerExitHandler::OnPointerExit);
    // Stored between the two passes, so enter handlers already see the new target.
    pointer.pointer_enter = target;
    if (target != nullptr)
        for (Transform* t = &target->GetTransform(); t != nullptr && t != common; t = t->Parent())
            Send<IPointerEnterHandler>(&t->GetGameObject(), pointer, &IPointerEnterHandler::OnPointerEnter);
}

// The press goes to the nearest object upwards that handles pointer-down, or failing that, clicks.
// The drag receiver is looked up separately and may be another object: for a button in a scroll
// view, the button is pressed and the scroll view can drag.
void EventSystem::Press(PointerEventData& pointer, GameObject* target) {
    pointer.pressed = true;
    pointer.dragging = false;
    pointer.eligible_for_click = true;
    pointer.press_position = pointer.position;
    GameObject* press = HandlerObject<IPointerDownHandler>(target);
    if (press == nullptr)
        press = HandlerObject<IPointerClickHandler>(target);
    pointer.pointer_press = press;
    pointer.pointer_drag = HandlerObject<IDragHandler>(target);
    Send<IPointerDownHandler>(press, pointer, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(PointerEventData& pointer) {
    // Without a drag receiver the press simply stays, so any movement in between still allows a
    // click on release over the same object.
    GameObject* drag = pointer.pointer_drag.Get();
    if (drag == nullptr)
        return;
    if (!pointer.dragging) {
        // Measured from where the press began, not from the last sample, so slow movement adds up.
        // It is tested only until the drag starts; after that, small movements are sent too.
        if (Vector2::Distance(pointer.position, pointer.press_position) < drag_threshold_)
            return;
        pointer.dragging = true;
        Send<IBeginDragHandler>(drag, pointer, &IBeginDragHandler::OnBeginDrag);
        // A drag taken by another object (a scroll view under a button) ends the press.
        if (GameObject* press = pointer.pointer_press.Get(); press != nullptr && press != drag) {
            Send<IPointerUpHandler>(press, pointer, &IPointerUpHandler::OnPointerUp);
            pointer.pointer_press.Reset();
            pointer.eligible_for_click = false;
        }
    }
    // The sample that starts the drag is also sent as its first drag event.
    Send<IDragHandler>(drag, pointer, &IDragHandler::OnDrag);
}

// Calls pointer-up, then click, then end-drag. The state is cleared last, so these handlers can
// still read it.
void EventSystem::Release(PointerEventData& pointer, GameObject* target, bool canceled) {
    if (!pointer.pressed)
        return;
    GameObject* press = pointer.pointer_press.Get();
    Send<IPointerUpHandler>(press, pointer, &IPointerUpHandler::OnPointerUp);
    // A click needs the release to resolve to the object that was pressed: letting go over a child
    // of the button counts, letting go beside it doesn't. A press handed over to a drag has lost
    // its eligibility in Move.
    if (!canceled && pointer.eligible_for_click && press != nullptr &&
        HandlerObject<IPointerClickHandler>(target) == press)
        Send<IPointerClickHandler>(press, pointer, &IPointerClickHandler::OnPointerClick);
    if (pointer.dragging)
        Send<IEndDragHandler>(pointer.pointer_drag.Get(), pointer, &IEndDragHandler::OnEndDrag);
    pointer.pressed = false;
    pointer.dragging = false;
    pointer.eligible_for_click = false;
    pointer.pointer_press.Reset();
    pointer.pointer_drag.Reset();
}

}  // namespace Engine

/*
 * Turns the platform's finger events into the touches of a frame. BeginFrame drops the fingers
 * lifted before it and resets the rest; the events that follow then update each touch, found by
 * its source. touches_ and sources_ run in parallel, so every push, erase and clear has to be made
 * on both.
 */
#include "engine/core/TouchInput.h"

#include <algorithm>

namespace Engine {

int TouchInput::IndexOf(std::int64_t source) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        // A lifted finger's source may come down again in the same frame as a new touch.
        if (sources_[i] == source && touches_[i].phase != TouchPhase::Ended &&
            touches_[i].phase != TouchPhase::Canceled)
            return static_cast<int>(i);
    }
    return -1;
}

void TouchInput::FingerDown(std::int64_t source, Vector2 position, double time) {
    if (IndexOf(source) >= 0)
        return;
    // With ids 0 and 2 taken the loop stops at 1. A touch that has ended holds its id until
    // BeginFrame removes it, so a new finger cannot share it within the frame.
    int finger_id = 0;
    while (std::any_of(touches_.begin(), touches_.end(),
                       [finger_id](const Touch& touch) { return touch.finger_id == finger_id; }))
        ++finger_id;
    touches_.push_back({finger_id, position, TouchPhase::Began, time, time, {}});
    sources_.push_back(source);
}

void TouchInput::FingerMove(std::int64_t source, Vector2 position, double time) {
    const int index = IndexOf(source);
    if (index < 0)
        return;
    Touch& touch = touches_[static_cast<std::size_t>(index)];
    // Added up, as several moves can arrive in one frame: x from 10 to 14 to 20 gives 4 + 6 = 10.
    touch.delta += position - touch.position;
    touch.position = position;
    touch.time = time;
    // A finger that lands and moves in the same frame stays Began, so readers still see its start.
    if (touch.phase != TouchPhase::Began)
        touch.phase = TouchPhase::Moved;
}

void TouchInput::FingerUp(std::int64_t source, Vector2 position, double time, bool canceled) {
    const int index = IndexOf(source);
    if (index < 0)
        return;
    Touch& touch = touches_[static_cast<std::size_t>(index)];
    touch.delta += position - touch.position;
    touch.position = position;
    touch.time = time;
    touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void TouchInput::BeginFrame() {
    // Going backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            touches_[i].phase = TouchPhase::Stationary;
            touches_[i].delta = {};
        }
    }
}

void TouchInput::ResetForTesting() {
    supported_ = false;
    extended_tracking_ = false;
    touches_.clear();
    sources_.clear();
}

}  // namespace Engine

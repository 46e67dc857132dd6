/*
 * Drives a node's clock: waits out the delay, starts once, applies the clamped local time, then
 * runs the callbacks. Kill with completion goes through the same AdvanceTo, so both routes end
 * alike. The registry entry lasts from constructor to destructor.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>

#include "engine/tween/TweenRegistry.h"

namespace Engine {

TweenNode::TweenNode(TweenRegistry& registry, float duration)
    : registry_(registry), handle_(registry.Register(*this)), duration_(std::max(duration, 0.0f)) {}

TweenNode::~TweenNode() {
    registry_.Unregister(handle_);
}

void TweenNode::AdvanceTo(double time) {
    if (IsDone()) {
        return;
    }
    time_ = time;
    if (time_ < delay_) {
        return;
    }
    if (!started_) {
        started_ = true;
        Start();
    }
    // With delay 0.5 and duration 1, time 1.7 gives 1.0, not 1.2, and the node finishes below.
    const double local = std::min(time_ - delay_, Duration());
    Apply(local);
    // A callback run by Apply (inside a sequence) may have killed this node.
    if (killed_) {
        return;
    }
    if (on_update) {
        on_update();
    }
    if (time_ - delay_ >= Duration() && !killed_) {
        // Set before the callback, so a Kill from inside it returns at once.
        finished_ = true;
        if (on_complete) {
            on_complete();
        }
    }
}

void TweenNode::Kill(bool complete) {
    if (IsDone()) {
        return;
    }
    if (complete) {
        AdvanceTo(std::max(time_, TotalDuration()));
    }
    killed_ = true;
}

}  // namespace Engine

#include "input/proxy/ScriptedTouchProxy.h"

#include <algorithm>

#include "input/proxy/SystemClock.h"

namespace Halvoric::Input::Engine::Android {

void ScriptedTouchProxy::Activate() {
    {
        std::lock_guard lock(mutex_);
        if (!origin_ms_) {
            origin_ms_ = SystemClock::UptimeMillis();
            for (const ScriptedTouchAction& action : waiting_)
                PostLocked(action);
            waiting_.clear();
        }
    }
    QueuedTouchProxy::Activate();
}

void ScriptedTouchProxy::Enqueue(std::vector<ScriptedTouchAction> actions) {
    std::stable_sort(
        actions.begin(), actions.end(),
        [](const ScriptedTouchAction& a, const ScriptedTouchAction& b) { return a.TimeMs < b.TimeMs; });
    std::lock_guard lock(mutex_);
    for (const ScriptedTouchAction& action : actions) {
        if (origin_ms_)
            PostLocked(action);
        else
            waiting_.push_back(action);
    }
}

std::optional<std::int64_t> ScriptedTouchProxy::OriginMs() const {
    std::lock_guard lock(mutex_);
    return origin_ms_;
}

void ScriptedTouchProxy::PostLocked(const ScriptedTouchAction& action) {
    const std::int64_t time_ms = *origin_ms_ + action.TimeMs;
    std::optional<Position> position;
    if (action.X && action.Y)
        position = Position{*action.X, *action.Y};
    if (action.Change == ScriptedTouchAction::Kind::Raw) {
        PostRaw(time_ms, action.Pointer, action.RawAction, position.value_or(Position{0.0F, 0.0F}));
        return;
    }
    // In the order of ScriptedTouchAction::Kind.
    static constexpr PointerChange kChanges[] = {PointerChange::Down, PointerChange::Move, PointerChange::Up,
                                                 PointerChange::CancelAll};
    Post(time_ms, action.Pointer, kChanges[static_cast<int>(action.Change)], position);
}

}  // namespace Halvoric::Input::Engine::Android

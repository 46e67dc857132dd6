/*
 * Drives component callbacks from three lists: registered components, those waiting for Start and
 * those waiting for a build to end. Registration either syncs a component at once or parks it
 * until the outermost build closes. Sync runs Awake and passes the wanted state to
 * SetActiveAndEnabled, which fires OnEnable or OnDisable and queues a first Start. The update
 * walks skip components that have not started, so RunStart has to come before RunUpdate for a new
 * component to update in the same frame.
 */
#include "engine/core/ComponentRunner.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Engine {

ComponentRunner& ComponentRunner::Instance() {
    static ComponentRunner runner;
    return runner;
}

// Nothing thrown by a callback leaves this function, so callers still reach the bookkeeping after
// it, such as lowering walking_.
template <typename Callback>
void ComponentRunner::Invoke(Component& component, Callback&& callback) {
    // A failing callback must not stop the other components of the frame.
    try {
        callback(component);
    } catch (const std::exception& error) {
        Log::Exception(error, &component);
    } catch (...) {
        Log::Error("A component callback threw a value that is not an exception.", &component);
    }
}

template <typename Callback>
void ComponentRunner::ForEachRunning(bool started_only, Callback&& callback) {
    // A counter rather than a flag, because a callback may begin another walk; Compact holds off
    // until it is back at zero, since moving entries would upset the index below.
    ++walking_;
    // Components added during the walk are appended past count and wait for the next frame.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updates_[i];
        if (component != nullptr && component->active_and_enabled_ && (component->started_ || !started_only))
            Invoke(*component, callback);
    }
    --walking_;
}

void ComponentRunner::Register(Component& component) {
    // The slot is recorded before Sync can run Awake, so a component unregistered from its own
    // Awake has an index to clear.
    component.update_index_ = updates_.size();
    updates_.push_back(&component);
    if (build_depth_ > 0) {
        component.awaiting_build_ = true;
        build_queue_.emplace_back(&component);
    } else {
        Sync(component);
    }
}

void ComponentRunner::Unregister(Component& component) {
    if (component.update_index_ == Component::kNotRunning)
        return;
    // Erasing would shift the later entries and make their stored indices wrong.
    updates_[component.update_index_] = nullptr;
    component.update_index_ = Component::kNotRunning;
    ++holes_;
}

void ComponentRunner::Sync(Component& component) {
    if (component.awaiting_build_ || component.destroying_)
        return;
    const WeakHandle<Component> handle(component);
    if (component.game_object_->active_in_hierarchy_ && !component.awoken_) {
        // Set before the call, so a nested Sync caused by Awake does not wake the component again.
        component.awoken_ = true;
        Invoke(component, [](Component& c) { c.Awake(); });
        // Awake may have destroyed the component or changed its object's state.
        if (!handle.IsAlive() || component.destroying_)
            return;
    }
    // The flags are read after Awake, so an Awake that deactivates its object gets no OnEnable.
    SetActiveAndEnabled(
        component, component.awoken_ && component.enabled_ && component.game_object_->active_in_hierarchy_);
}

void ComponentRunner::SetActiveAndEnabled(Component& component, bool value) {
    if (component.active_and_enabled_ == value)
        return;
    component.active_and_enabled_ = value;
    if (value) {
        // Switching off and on again before the next RunStart finds start_queued_ set and adds no
        // second entry.
        if (!component.started_ && !component.start_queued_) {
            component.start_queued_ = true;
            start_queue_.emplace_back(&component);
        }
        Invoke(component, [](Component& c) { c.OnEnable(); });
    } else {
        Invoke(component, [](Component& c) { c.OnDisable(); });
    }
}

void ComponentRunner::RunDestroyCallbacks(Component& component) {
    const WeakHandle<Component> handle(component);
    if (component.active_and_enabled_) {
        component.active_and_enabled_ = false;
        Invoke(component, [](Component& c) { c.OnDisable(); });
    }
    if (handle.IsAlive() && component.awoken_)
        Invoke(component, [](Component& c) { c.OnDestroy(); });
    // The component's flows unwind here, while it is still whole.
    if (handle.IsAlive())
        component.CancelDestroyToken();
}

void ComponentRunner::EndBuild() {
    if (--build_depth_ > 0)
        return;
    // Taken out of the queue first: an Awake may instantiate, which builds and wakes on its own.
    std::vector<WeakHandle<Component>> waking;
    waking.swap(build_queue_);
    // All flags drop before the first Awake, so an Awake that activates another waiting
    // component's object wakes it right then instead of being ignored by Sync.
    for (const WeakHandle<Component>& handle : waking)
        if (Component* component = handle.Get())
            component->awaiting_build_ = false;
    for (const WeakHandle<Component>& handle : waking)
        if (Component* component = handle.Get())
            Sync(*component);
}

void ComponentRunner::RunStart() {
    // Components enabled by a Start are appended and started in this same pass.
    for (std::size_t i = 0; i < start_queue_.size(); ++i) {
        Component* component = start_queue_[i].Get();
        if (component == nullptr)
            continue;
        // Cleared even when Start is skipped below, so a component disabled while it waited can be
        // queued again when next enabled.
        component->start_queued_ = false;
        if (component->started_ || !component->active_and_enabled_)
            continue;
        component->started_ = true;
        Invoke(*component, [](Component& c) { c.Start(); });
    }
    start_queue_.clear();
}

void ComponentRunner::RunUpdate() {
    ForEachRunning(true, [](Component& c) { c.Update(); });
}

void ComponentRunner::RunLateUpdate() {
    ForEachRunning(true, [](Component& c) { c.LateUpdate(); });
}

void ComponentRunner::BroadcastFocus(bool has_focus) {
    ForEachRunning(false, [has_focus](Component& c) { c.OnApplicationFocus(has_focus); });
}

void ComponentRunner::BroadcastPause(bool paused) {
    ForEachRunning(false, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void ComponentRunner::BroadcastQuit() {
    ForEachRunning(false, [](Component& c) { c.OnApplicationQuit(); });
}

void ComponentRunner::Compact() {
    if (walking_ > 0 || holes_ == 0)
        return;
    // With entries A, null, C, A stays at 0, C moves to 1 and the list shrinks to two. The write
    // position never passes the read position, so no unread entry is lost.
    std::size_t kept = 0;
    for (Component* component : updates_) {
        if (component == nullptr)
            continue;
        component->update_index_ = kept;
        updates_[kept++] = component;
    }
    updates_.resize(kept);
    holes_ = 0;
}

ComponentRunner::ScratchLease::ScratchLease(ComponentRunner& runner) : runner_(runner) {
    // Each nesting depth has its own heap-allocated Scratch, so growing scratch_ does not move the
    // lists an outer lease points to. Leases must end in reverse order of creation.
    if (runner.scratch_depth_ == runner.scratch_.size())
        runner.scratch_.push_back(std::make_unique<Scratch>());
    Scratch& scratch = *runner.scratch_[runner.scratch_depth_++];
    components_ = &scratch.components;
    objects_ = &scratch.objects;
}

ComponentRunner::ScratchLease::~ScratchLease() {
    components_->clear();
    objects_->clear();
    --runner_.scratch_depth_;
}

}  // namespace Engine

#pragma once

// Runs the lifecycle of components: wakes and enables them as they are added or their object
// is activated, queues them for Start, and walks them once per frame phase (Start, Update,
// LateUpdate) and for the application's notifications. Lists are walked by index and entries of
// destroyed components are cleared rather than erased, so callbacks may add, destroy, enable and
// disable components freely; the holes are compacted at the frame's end. The per-frame walks
// make no heap allocation. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"

namespace Engine {

class ComponentRunner {
  public:
    static ComponentRunner& Instance();

    // A component was attached to its object (transforms are not registered).
    void Register(Component& component);
    // The component is about to be freed.
    void Unregister(Component& component);
    // Brings the component's callbacks in line with its object's state: Awake when first
    // active, then OnEnable or OnDisable as active-and-enabled changes. Idempotent.
    void Sync(Component& component);
    // OnDisable (when enabled) and OnDestroy (when awoken), for a component being destroyed.
    void RunDestroyCallbacks(Component& component);

    // Content created between BeginBuild and the matching EndBuild is woken only at the outermost
    // EndBuild, in creation order, so builders can set fields before Awake runs.
    void BeginBuild() { ++build_depth_; }
    void EndBuild();
    bool IsBuilding() const { return build_depth_ > 0; }

    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastFocus(bool has_focus);
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // Drops the holes left by destroyed components; does nothing while a walk is running.
    void Compact();

    // Scratch lists reused per nesting depth, so tree walks allocate nothing once warm.
    class ScratchLease {
      public:
        explicit ScratchLease(ComponentRunner& runner);
        ~ScratchLease();
        ScratchLease(const ScratchLease&) = delete;
        ScratchLease& operator=(const ScratchLease&) = delete;
        std::vector<WeakHandle<Component>>& Components() { return *components_; }
        std::vector<GameObject*>& Objects() { return *objects_; }

      private:
        ComponentRunner& runner_;
        std::vector<WeakHandle<Component>>* components_;
        std::vector<GameObject*>* objects_;
    };

  private:
    ComponentRunner() = default;

    template <typename Callback>
    void Invoke(Component& component, Callback&& callback);
    // Calls back every active and enabled component (only started ones when started_only).
    template <typename Callback>
    void ForEachRunning(bool started_only, Callback&& callback);
    void SetActiveAndEnabled(Component& component, bool value);

    std::vector<Component*> updates_;
    std::size_t holes_ = 0;
    int walking_ = 0;
    std::vector<WeakHandle<Component>> start_queue_;
    std::vector<WeakHandle<Component>> build_queue_;
    int build_depth_ = 0;

    struct Scratch {
        std::vector<WeakHandle<Component>> components;
        std::vector<GameObject*> objects;
    };
    std::vector<std::unique_ptr<Scratch>> scratch_;
    std::size_t scratch_depth_ = 0;
};

}  // namespace Engine

#pragma once

// Owns every game object and component of the run. Objects live in slots; a slot's generation
// changes when its object is freed, which is how weak handles learn that their target is gone.
// It also keeps the queue of deferred destroys that the frame's end runs, and carries out
// destruction (OnDisable, OnDestroy, unlinking, freeing) for Object::Destroy and DestroyImmediate.
// Nothing else creates or deletes objects. Main thread only (checked in debug builds).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class ObjectStore {
  public:
    // Inline: every weak handle resolves through it.
    static ObjectStore& Instance() {
        static ObjectStore store;
        return store;
    }

    // Constructs an object of type T, gives it a slot and an instance id, and keeps it until it is
    // destroyed. Game objects and components are made through GameObject, not directly.
    template <typename T, typename... Args>
    T& Create(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *object;
        Adopt(std::move(object));
        return result;
    }

    // The live object in the slot with that generation, or null.
    Object* Resolve(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= slots_.size() || slots_[slot].generation != generation)
            return nullptr;
        return slots_[slot].object.get();
    }
    static std::uint32_t SlotOf(const Object& object) { return object.slot_; }
    static std::uint32_t GenerationOf(const Object& object) { return object.generation_; }

    // Queues the object for destruction at the end of the frame; repeated requests are ignored.
    void RequestDestroy(Object& object);
    // Destroys a game object (with its subtree) or a component now.
    void DestroyNow(Object& object);
    // Runs the queued destroys, including those queued by the OnDestroy calls they cause.
    void RunDeferredDestroys();

    // Destroys now every game object created after the one with that instance id (with its
    // subtree); undoes a build that failed halfway.
    void DestroyGameObjectsCreatedAfter(std::int64_t instance_id);
    std::int64_t LastInstanceId() const { return last_instance_id_; }

    // Live objects; for tests and diagnostics.
    std::size_t Count() const { return slots_.size() - free_slots_.size() - 1; }

    // Asserts in debug builds that the caller is on the thread that first used the store.
    void CheckMainThread() const;

  private:
    ObjectStore();

    struct Slot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };

    void Adopt(std::unique_ptr<Object> object);
    void Free(Object& object);
    void DestroyGameObject(GameObject& game_object);
    void DestroyComponent(Component& component);

    // Slot 0 is never used, so a zeroed handle never resolves.
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> destroy_queue_;
    // Reused per nesting depth of DestroyNow, so destroying makes no allocation once warm.
    std::vector<std::vector<GameObject*>> subtree_scratch_;
    std::size_t destroy_depth_ = 0;
    std::int64_t last_instance_id_ = 0;
};

}  // namespace Engine

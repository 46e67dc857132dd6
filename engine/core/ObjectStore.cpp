#include "engine/core/ObjectStore.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/ComponentRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakHandle.h"

namespace Engine {

ObjectStore::ObjectStore() {
    slots_.emplace_back();
}

void ObjectStore::CheckMainThread() const {
#ifndef NDEBUG
    static const std::thread::id main_thread = std::this_thread::get_id();
    assert(std::this_thread::get_id() == main_thread && "scene objects are main-thread only");
#endif
}

void ObjectStore::Adopt(std::unique_ptr<Object> object) {
    CheckMainThread();
    std::uint32_t slot;
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    object->slot_ = slot;
    object->generation_ = slots_[slot].generation;
    object->instance_id_ = ++last_instance_id_;
    slots_[slot].object = std::move(object);
}

void ObjectStore::Free(Object& object) {
    Slot& slot = slots_[object.slot_];
    // Generation 0 marks empty handles, so the counter skips it when it wraps.
    if (++slot.generation == 0)
        slot.generation = 1;
    free_slots_.push_back(object.slot_);
    // The slot reads as empty before the destructor runs, so nothing can reach a half-gone object.
    std::unique_ptr<Object> owned = std::move(slot.object);
}

void ObjectStore::RequestDestroy(Object& object) {
    CheckMainThread();
    if (object.destroy_requested_ || object.destroying_)
        return;
    if (dynamic_cast<Transform*>(&object) != nullptr) {
        Log::Error("Destroying a transform on its own is not allowed; destroy its game object instead.",
                   &object);
        return;
    }
    object.destroy_requested_ = true;
    destroy_queue_.emplace_back(object.slot_, object.generation_);
}

void ObjectStore::RunDeferredDestroys() {
    // Index walk: OnDestroy may ask for more destroys, which run in this same pass.
    for (std::size_t i = 0; i < destroy_queue_.size(); ++i) {
        const auto [slot, generation] = destroy_queue_[i];
        if (Object* object = Resolve(slot, generation))
            DestroyNow(*object);
    }
    destroy_queue_.clear();
}

void ObjectStore::DestroyNow(Object& object) {
    CheckMainThread();
    if (object.destroying_)
        return;
    if (auto* game_object = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObject(*game_object);
    } else if (dynamic_cast<Transform*>(&object) != nullptr) {
        Log::Error("Destroying a transform on its own is not allowed; destroy its game object instead.",
                   &object);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*component);
    } else {
        // Assets (meshes, materials, textures) have no callbacks; they are simply freed.
        object.destroying_ = true;
        Free(object);
    }
}

void ObjectStore::DestroyGameObjectsCreatedAfter(std::int64_t instance_id) {
    std::vector<WeakHandle<GameObject>> created;
    for (const Slot& slot : slots_)
        if (slot.object != nullptr && slot.object->instance_id_ > instance_id)
            if (auto* game_object = dynamic_cast<GameObject*>(slot.object.get()))
                created.emplace_back(game_object);
    // Handles, because destroying a parent takes its children with it.
    for (const WeakHandle<GameObject>& handle : created)
        if (GameObject* game_object = handle.Get())
            DestroyNow(*game_object);
}

void ObjectStore::DestroyGameObject(GameObject& root) {
    if (destroy_depth_ == subtree_scratch_.size())
        subtree_scratch_.emplace_back();
    std::vector<GameObject*>& subtree = subtree_scratch_[destroy_depth_++];
    // Preorder, collected before any callback runs; reparenting a destroying object is refused,
    // so the list stays the subtree whatever the callbacks do.
    subtree.push_back(&root);
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroying_ = true;
        for (Transform* child : subtree[i]->GetTransform().children_)
            subtree.push_back(&child->GetGameObject());
    }
    ComponentRunner& runner = ComponentRunner::Instance();
    for (GameObject* game_object : subtree) {
        // Index walk: a callback may add components to an object that is going away.
        for (std::size_t i = 0; i < game_object->components_.size(); ++i) {
            Component* component = game_object->components_[i];
            if (component != game_object->transform_ && !component->destroying_) {
                component->destroying_ = true;
                runner.RunDestroyCallbacks(*component);
            }
        }
    }
    root.GetTransform().Unlink();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* game_object = *it;
        for (Component* component : game_object->components_) {
            runner.Unregister(*component);
            Free(*component);
        }
        Free(*game_object);
    }
    subtree.clear();
    --destroy_depth_;
}

void ObjectStore::DestroyComponent(Component& component) {
    component.destroying_ = true;
    ComponentRunner::Instance().RunDestroyCallbacks(component);
    std::vector<Component*>& components = component.game_object_->components_;
    components.erase(std::find(components.begin(), components.end(), &component));
    ComponentRunner::Instance().Unregister(component);
    Free(component);
}

}  // namespace Engine

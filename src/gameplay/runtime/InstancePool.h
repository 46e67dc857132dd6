#pragma once

// A growable pool of template instances for views that come and go (note views): Get activates a
// free instance (making one when none is free) under the given parent, Return deactivates it and
// moves it back under the pool's parent. Returning an instance that is not in use is ignored, so an
// instance is never queued twice. The instances belong to the scene; the pool holds weak handles
// and allocates nothing once it has as many instances as a play needs. Main thread only.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakHandle.h"

namespace Lumivane::Gameplay::Runtime {

template <class T>
class InstancePool {
  public:
    InstancePool(Engine::ObjectTemplate object_template, Engine::Transform* parent, int prewarm)
        : template_(std::move(object_template)), parent_(parent) {
        for (int i = 0; i < prewarm; ++i) {
            Create();
        }
    }

    int FreeCount() const { return static_cast<int>(free_.size() - free_head_); }
    int InUseCount() const { return in_use_; }

    // A free instance, activated, under parent when one is given (else where it was returned to).
    T& Get(Engine::Transform* parent = nullptr) {
        T* component = nullptr;
        while (component == nullptr) {
            if (FreeCount() == 0) {
                Create();
            }
            Entry& entry = entries_[free_[free_head_++]];
            component = entry.component.Get();
            // An instance the scene destroyed behind the pool's back is dropped.
            if (component != nullptr) {
                entry.in_use = true;
            }
        }
        if (free_head_ == free_.size()) {
            free_.clear();
            free_head_ = 0;
        }
        ++in_use_;
        if (parent != nullptr) {
            component->GetTransform().SetParent(parent);
        }
        component->GetGameObject().SetActive(true);
        return *component;
    }

    // Nothing for null or for an instance that is not in use from this pool.
    void Return(T* instance) {
        if (instance == nullptr) {
            return;
        }
        const auto found = index_by_id_.find(instance->InstanceId());
        if (found == index_by_id_.end() || !entries_[found->second].in_use) {
            return;
        }
        entries_[found->second].in_use = false;
        --in_use_;
        PushFree(found->second);
        instance->GetGameObject().SetActive(false);
        Engine::Transform* home = parent_.Get();
        if (instance->GetTransform().Parent() != home) {
            instance->GetTransform().SetParent(home);
        }
    }

    void ReturnAll() {
        for (Entry& entry : entries_) {
            if (entry.in_use) {
                Return(entry.component.Get());
            }
        }
    }

    // Destroys every instance, free or in use, and forgets them.
    void DestroyAll() {
        for (Entry& entry : entries_) {
            if (T* component = entry.component.Get()) {
                Engine::Object::Destroy(component->GetGameObject());
            }
        }
        entries_.clear();
        index_by_id_.clear();
        free_.clear();
        free_head_ = 0;
        in_use_ = 0;
    }

  private:
    struct Entry {
        Engine::WeakHandle<T> component;
        bool in_use = false;
    };

    void Create() {
        Engine::GameObject& instance = Engine::Object::Instantiate(template_, parent_.Get());
        T* component = instance.GetComponent<T>();
        if (component == nullptr) {
            Engine::Object::Destroy(instance);
            throw Engine::InvalidOperationException(
                "The pooled template has no component of the pooled type.");
        }
        instance.SetActive(false);
        index_by_id_.emplace(component->InstanceId(), entries_.size());
        entries_.push_back({Engine::WeakHandle<T>(component), false});
        // Room for every instance to be free at once, so returns never allocate.
        free_.reserve(entries_.size() * 2);
        PushFree(entries_.size() - 1);
    }

    void PushFree(std::size_t index) {
        // Consumed slots at the front are dropped before the queue would need more room.
        if (free_.size() == free_.capacity() && free_head_ > 0) {
            free_.erase(free_.begin(), free_.begin() + static_cast<std::ptrdiff_t>(free_head_));
            free_head_ = 0;
        }
        free_.push_back(index);
    }

    Engine::ObjectTemplate template_;
    Engine::WeakHandle<Engine::Transform> parent_;
    std::vector<Entry> entries_;
    std::unordered_map<std::int64_t, std::size_t> index_by_id_;
    // Free entries in the order they were returned; the queue starts at free_head_.
    std::vector<std::size_t> free_;
    std::size_t free_head_ = 0;
    int in_use_ = 0;
};

}  // namespace Lumivane::Gameplay::Runtime

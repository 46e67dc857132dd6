#pragma once

// A fixed ring of template instances under one parent, handed out in turn: Next gives the component
// after the last one and wraps to the first, reusing it whatever it is doing. For short-lived effects
// (particles) where the oldest may be cut short. The instances belong to the scene; the pool holds
// weak handles. Main thread only.

#include <cstddef>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/WeakHandle.h"

namespace Lumivane::Gameplay::Runtime {

template <class T>
class ComponentPool {
  public:
    // Instantiates the template count times under parent; each instance must carry a T.
    ComponentPool(const Engine::ObjectTemplate& object_template, Engine::Transform* parent, int count) {
        items_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& instance = Engine::Object::Instantiate(object_template, parent);
            T* component = instance.GetComponent<T>();
            if (component == nullptr) {
                throw Engine::InvalidOperationException(
                    "The pooled template has no component of the pooled type.");
            }
            items_.emplace_back(component);
        }
    }

    int Count() const { return static_cast<int>(items_.size()); }
    // The component of instance i, or null once it has been destroyed.
    T* Item(int index) const { return items_.at(static_cast<std::size_t>(index)).Get(); }
    // The component at the next index; null when the pool is empty or that instance is gone.
    T* Next() {
        if (items_.empty()) {
            return nullptr;
        }
        T* component = items_[next_].Get();
        next_ = (next_ + 1) % items_.size();
        return component;
    }

  private:
    std::vector<Engine::WeakHandle<T>> items_;
    std::size_t next_ = 0;
};

}  // namespace Lumivane::Gameplay::Runtime

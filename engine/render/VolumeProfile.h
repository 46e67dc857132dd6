#pragma once

// The post-processing components one or more volumes apply, at most one of each type. An asset in
// the object store that volumes refer to by weak handle; it owns its components, so a pointer
// from TryGet stays valid while the profile lives. Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/VolumeComponent.h"

namespace Engine {

class VolumeProfile final : public Object {
  public:
    VolumeProfile() = default;
    static VolumeProfile& Create(std::string_view name);

    // Adds a component of type T with its defaults; with overrides on, every parameter overrides.
    // Throws InvalidOperationException when the profile has one already.
    template <typename T>
    T& Add(bool overrides = false) {
        if (TryGet<T>() != nullptr)
            ThrowDuplicate();
        auto component = std::make_unique<T>();
        T& added = *component;
        for (VolumeParameterBase* parameter : added.Parameters())
            parameter->SetOverrideState(overrides);
        components_.push_back(std::move(component));
        return added;
    }

    template <typename T>
    T* TryGet() const {
        for (const std::unique_ptr<VolumeComponent>& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<VolumeComponent>>& Components() const { return components_; }

  private:
    [[noreturn]] static void ThrowDuplicate();

    std::vector<std::unique_ptr<VolumeComponent>> components_;
};

}  // namespace Engine

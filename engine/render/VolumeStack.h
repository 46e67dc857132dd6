#pragma once

// The blended result of the volumes for one camera: one component of each type, holding the
// defaults where no volume overrides a parameter. A component reads as active when at least one
// volume in the camera's mask, with a weight above 0, applied an active component of its type.
// VolumeManager::Update fills it; readers take components by type. A type seen for the first time
// allocates its entry; after that an update allocates nothing. Main thread only.

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/render/VolumeComponent.h"

namespace Engine {

class VolumeStack {
  public:
    // The blended component of type T (its defaults, inactive, before any volume applied one).
    template <typename T>
    T& GetComponent() {
        return static_cast<T&>(
            Entry(typeid(T), [] { return std::unique_ptr<VolumeComponent>(std::make_unique<T>()); }));
    }

    // Puts every component back to its defaults, inactive.
    void Reset();
    // Blends one volume component into the stack's component of its type by t in (0, 1].
    void Apply(const VolumeComponent& component, float t);

  private:
    struct Slot {
        std::type_index type;
        std::unique_ptr<VolumeComponent> defaults;
        std::unique_ptr<VolumeComponent> blended;
    };

    template <typename Make>
    VolumeComponent& Entry(std::type_index type, Make make) {
        for (Slot& slot : slots_)
            if (slot.type == type)
                return *slot.blended;
        return Add(type, make(), make());
    }
    VolumeComponent& Add(std::type_index type,
                         std::unique_ptr<VolumeComponent> defaults,
                         std::unique_ptr<VolumeComponent> blended);

    std::vector<Slot> slots_;
};

}  // namespace Engine

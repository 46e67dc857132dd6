/*
 * Each component type has two instances: defaults, the untouched source for Reset, and blended,
 * the one readers get. Apply moves the overridden parameters on from whatever earlier calls left,
 * so call order matters.
 */
#include "engine/render/VolumeStack.h"

namespace Engine {

VolumeComponent& VolumeStack::Add(std::type_index type,
                                  std::unique_ptr<VolumeComponent> defaults,
                                  std::unique_ptr<VolumeComponent> blended) {
    // A new component starts out active, but here it must read as inactive until Apply reaches it.
    blended->SetActive(false);
    slots_.push_back({type, std::move(defaults), std::move(blended)});
    return *slots_.back().blended;
}

void VolumeStack::Reset() {
    for (Slot& slot : slots_) {
        const std::vector<VolumeParameterBase*>& defaults = slot.defaults->Parameters();
        const std::vector<VolumeParameterBase*>& blended = slot.blended->Parameters();
        for (std::size_t i = 0; i < blended.size(); ++i)
            blended[i]->CopyFrom(*defaults[i]);
        slot.blended->SetActive(false);
    }
}

void VolumeStack::Apply(const VolumeComponent& component, float t) {
    // typeid of the reference yields the derived type, the same key GetComponent<T> uses, so both
    // reach one slot.
    VolumeComponent& blended = Entry(typeid(component), [&] { return component.CreateDefault(); });
    blended.SetActive(true);
    const std::vector<VolumeParameterBase*>& from = component.Parameters();
    const std::vector<VolumeParameterBase*>& to = blended.Parameters();
    // Index i means the same parameter on both sides because both objects have the same type.
    for (std::size_t i = 0; i < to.size(); ++i) {
        if (!from[i]->OverrideState())
            continue;
        to[i]->SetOverrideState(true);
        to[i]->BlendTowards(*from[i], t);
    }
}

}  // namespace Engine

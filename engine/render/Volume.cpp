/*
 * Keeps the manager's sorted list in step with this volume, which enters it on enable and leaves
 * it on disable.
 */
#include "engine/render/Volume.h"

#include <algorithm>
#include <cmath>

#include "engine/render/VolumeManager.h"

namespace Engine {

void Volume::SetWeight(float weight) {
    // std::clamp would let NaN through; as 0 it makes VolumeManager::Update skip the volume.
    weight_ = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

void Volume::SetPriority(float priority) {
    priority_ = priority;
    // A disabled volume is not in the list; Register sorts it in later by the new priority.
    if (IsActiveAndEnabled())
        VolumeManager::Instance().SortVolumes();
}

void Volume::OnEnable() {
    VolumeManager::Instance().Register(*this);
}

void Volume::OnDisable() {
    VolumeManager::Instance().Unregister(*this);
}

}  // namespace Engine

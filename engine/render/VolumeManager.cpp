/*
 * Holds plain pointers to the enabled volumes and sorts them when one registers or changes
 * priority, so Update can walk the list as it stands. Each Update resets the stack first, then
 * blends every fitting volume over the result of those before it.
 */
#include "engine/render/VolumeManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

VolumeManager& VolumeManager::Instance() {
    static VolumeManager manager;
    return manager;
}

bool VolumeManager::InMask(const Volume& volume, unsigned layer_mask) {
    const int layer = volume.GetGameObject().Layer();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && (layer_mask & (1u << layer)) != 0;
}

void VolumeManager::Update(VolumeStack& stack, unsigned layer_mask) const {
    stack.Reset();
    for (const Entry& entry : volumes_) {
        const Volume& volume = *entry.volume;
        const VolumeProfile* profile = volume.Profile();
        if (profile == nullptr || volume.Weight() <= 0.0f || !InMask(volume, layer_mask))
            continue;
        // A float with default 0, overridden to 10 at weight 1 and then to 20 at weight 0.5, goes
        // 0, 10, 15.
        for (const std::unique_ptr<VolumeComponent>& component : profile->Components())
            if (component->Active())
                stack.Apply(*component, volume.Weight());
    }
}

std::vector<Volume*> VolumeManager::Volumes() const {
    std::vector<Volume*> volumes;
    for (const Entry& entry : volumes_)
        volumes.push_back(entry.volume);
    return volumes;
}

void VolumeManager::Register(Volume& volume) {
    // Enabling a volume again gives it a new, higher number, so it moves behind others of equal
    // priority.
    volumes_.push_back({&volume, next_sequence_++});
    SortVolumes();
}

void VolumeManager::Unregister(Volume& volume) {
    std::erase_if(volumes_, [&](const Entry& entry) { return entry.volume == &volume; });
}

void VolumeManager::SortVolumes() {
    std::sort(volumes_.begin(), volumes_.end(), [](const Entry& a, const Entry& b) {
        if (a.volume->Priority() != b.volume->Priority())
            return a.volume->Priority() < b.volume->Priority();
        // std::sort does not keep equal elements in order, so the sequence has to settle ties.
        return a.sequence < b.sequence;
    });
}

}  // namespace Engine

#pragma once

// Keeps the enabled volumes in blending order and blends them into a stack for a camera's volume
// layer mask. The render pipeline updates the default stack before each camera it draws, so
// render passes read that camera's blended values from Stack(). Main thread only.

#include <cstdint>
#include <vector>

#include "engine/render/Volume.h"
#include "engine/render/VolumeStack.h"

namespace Engine {

class VolumeManager {
  public:
    static VolumeManager& Instance();

    // The stack the pipeline fills for the camera being drawn.
    VolumeStack& Stack() { return stack_; }
    // Resets the stack and applies every enabled volume with a profile, a weight above 0 and its
    // object's layer in the mask, in ascending priority.
    void Update(VolumeStack& stack, unsigned layer_mask) const;

    // Whether an enabled volume on a layer of the mask has an active component of type T in its
    // profile (whatever its weight).
    template <typename T>
    bool IsComponentActiveInMask(unsigned layer_mask) const {
        for (const Entry& entry : volumes_) {
            const T* component = InMask(*entry.volume, layer_mask) && entry.volume->Profile() != nullptr
                                     ? entry.volume->Profile()->template TryGet<T>()
                                     : nullptr;
            if (component != nullptr && component->Active())
                return true;
        }
        return false;
    }

    // Enabled volumes in blending order.
    std::vector<Volume*> Volumes() const;

  private:
    friend class Volume;

    struct Entry {
        Volume* volume;
        std::uint64_t sequence;
    };

    static bool InMask(const Volume& volume, unsigned layer_mask);
    void Register(Volume& volume);
    void Unregister(Volume& volume);
    void SortVolumes();

    std::vector<Entry> volumes_;
    std::uint64_t next_sequence_ = 0;
    VolumeStack stack_;
};

}  // namespace Engine

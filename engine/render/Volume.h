#pragma once

// A global post-processing volume: while it is enabled it applies its profile's active
// components to every camera whose volume layer mask holds the volume object's layer, at its
// weight. Volumes blend in ascending priority (ties in enabling order), so the highest priority
// is applied last and wins at full weight. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/VolumeProfile.h"

namespace Engine {

class Volume final : public Component {
  public:
    VolumeProfile* Profile() const { return profile_.Get(); }
    void SetProfile(VolumeProfile* profile) { profile_ = profile; }
    // In [0, 1]; values outside are clamped.
    float Weight() const { return weight_; }
    void SetWeight(float weight);
    float Priority() const { return priority_; }
    void SetPriority(float priority);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    WeakHandle<VolumeProfile> profile_;
    float weight_ = 1.0f;
    float priority_ = 0.0f;
};

}  // namespace Engine

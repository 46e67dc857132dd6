#pragma once

// Keeps a label's underlay (its drop shadow) on or off with the given offset and softness, every
// frame. At creation it gives the label a copy of its material, so labels that share the font are
// not affected; the copy goes with the component. Offsets and softness are in the distance-field
// units of the text shader. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Material.h"
#include "engine/ui/Label.h"

namespace Lumivane::Utilities {

class TextUnderlayDriver final : public Engine::Component {
  public:
    // Scene data; read every frame.
    void SetIsEnableUnderlay(bool enable) { is_enable_underlay_ = enable; }
    void SetUnderlayOffsetX(float offset) { underlay_offset_x_ = offset; }
    void SetUnderlayOffsetY(float offset) { underlay_offset_y_ = offset; }
    void SetUnderlaySoftness(float softness) { underlay_softness_ = softness; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool is_enable_underlay_ = false;
    float underlay_offset_x_ = 0.0f;
    float underlay_offset_y_ = 0.0f;
    float underlay_softness_ = 0.0f;

    Engine::WeakHandle<Engine::Label> label_;
    Engine::WeakHandle<Engine::Material> material_;
};

}  // namespace Lumivane::Utilities

#pragma once

// A gravity sensor whose readings are set by hand, for tests and tools on machines without a
// real one. SetAttached(false) acts as an unplugged device. Main thread only.

#include "engine/core/GravitySensor.h"

namespace Engine {

class ScriptedGravitySensor final : public GravitySensor {
  public:
    void SetGravity(Vector3 gravity) { gravity_ = gravity; }
    void SetAttached(bool attached) { attached_ = attached; }
    int EnableCount() const { return enable_count_; }

    bool IsAttached() const override { return attached_; }
    bool IsEnabled() const override { return enabled_; }
    void Enable() override {
        enabled_ = true;
        ++enable_count_;
    }
    void Disable() override { enabled_ = false; }
    Vector3 Gravity() const override { return enabled_ ? gravity_ : Vector3{}; }

  private:
    Vector3 gravity_{0.0f, -1.0f, 0.0f};
    bool attached_ = true;
    bool enabled_ = false;
    int enable_count_ = 0;
};

}  // namespace Engine

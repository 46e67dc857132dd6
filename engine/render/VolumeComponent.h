#pragma once

// A group of post-processing parameters (lens distortion, fog, ...) that a volume profile holds
// and the volume stack blends. A derived component lists its parameter members once in its
// constructor, in a fixed order, so two instances of one type blend parameter by parameter. Not a
// scene component: profiles own these. Main thread only.

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/render/VolumeParameter.h"

namespace Engine {

class VolumeComponent {
  public:
    virtual ~VolumeComponent() = default;
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;

    // An inactive component of a profile adds nothing to the stack.
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    // The parameters in their fixed order; they are members of this object.
    const std::vector<VolumeParameterBase*>& Parameters() const { return parameters_; }
    // A new instance of the same type with its default values.
    virtual std::unique_ptr<VolumeComponent> CreateDefault() const = 0;

  protected:
    VolumeComponent() = default;
    // Called once by the derived constructor.
    void SetParameters(std::initializer_list<VolumeParameterBase*> parameters) { parameters_ = parameters; }

  private:
    bool active_ = true;
    std::vector<VolumeParameterBase*> parameters_;
};

}  // namespace Engine

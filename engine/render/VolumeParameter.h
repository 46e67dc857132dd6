#pragma once

// One value of a post-processing volume component with its override switch. The blended stack
// takes a volume's value only where that volume overrides it; elsewhere the component's default
// stays. Numbers, vectors and colours blend linearly by the volume's weight; flags and integers
// switch to the volume's value at any weight above 0. A parameter belongs to the component it is
// a member of and is not copied on its own. Main thread only.

#include <type_traits>

namespace Engine {

class VolumeParameterBase {
  public:
    virtual ~VolumeParameterBase() = default;
    VolumeParameterBase(const VolumeParameterBase&) = delete;
    VolumeParameterBase& operator=(const VolumeParameterBase&) = delete;

    bool OverrideState() const { return override_state_; }
    void SetOverrideState(bool override_state) { override_state_ = override_state; }

    // Value and override switch of a parameter of the same type.
    virtual void CopyFrom(const VolumeParameterBase& other) = 0;
    // Moves the value towards that of a parameter of the same type by t in [0, 1].
    virtual void BlendTowards(const VolumeParameterBase& to, float t) = 0;

  protected:
    explicit VolumeParameterBase(bool override_state) : override_state_(override_state) {}

  private:
    bool override_state_;
};

template <typename T>
class VolumeParameter : public VolumeParameterBase {
  public:
    explicit VolumeParameter(T value, bool override_state = false)
        : VolumeParameterBase(override_state), value_(value) {}

    const T& Value() const { return value_; }
    void SetValue(T value) { value_ = Constrain(value); }
    // Turns the override on and sets the value, as an animation of the stack's input does.
    void Override(T value) {
        SetOverrideState(true);
        SetValue(value);
    }

    void CopyFrom(const VolumeParameterBase& other) override {
        const auto& source = static_cast<const VolumeParameter<T>&>(other);
        SetOverrideState(source.OverrideState());
        value_ = source.value_;
    }

    void BlendTowards(const VolumeParameterBase& to, float t) override {
        const T& target = static_cast<const VolumeParameter<T>&>(to).value_;
        if constexpr (std::is_integral_v<T>)
            value_ = t > 0.0f ? target : value_;
        else
            value_ = Constrain(value_ + (target - value_) * t);
    }

  protected:
    // Ranged parameters keep their value inside the range.
    virtual T Constrain(T value) const { return value; }

  private:
    T value_;
};

}  // namespace Engine

#pragma once

// Moves or tilts a set of targets (a menu background's layers) with the device's tilt, read from
// the current gravity sensor, plus dragging (touchscreen, else mouse) or the mouse's place on the
// screen. Both inputs are normalised to [-1, 1] per axis, added, clamped and smoothed; the
// targets move from the pose they had at creation. The first valid gravity reading after
// enabling (or after RecalibrateNeutral) becomes the neutral, so however the phone is held the
// picture starts centred. Sensors come and go through Engine::GravitySensors; without one the
// tilt input is zero.
//
// Settings are stored as the scene data gives them and validated at creation (and by Validate
// whenever they are edited), so no stored value can make a later division by zero. Main thread
// only.

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/GravitySensors.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasScaler.h"
#include "utilities/parallax/ParallaxTarget.h"

namespace Lumivane::Utilities::Parallax {

enum class OutputMode { Translate = 0, Rotate = 1 };
enum class PointerSource { Auto = 0, RelativeDrag = 1, AbsoluteMouse = 2 };

struct ParallaxSettings {
    OutputMode output_mode = OutputMode::Translate;
    float rotation_full_angle = 1.5f;  // degrees
    std::vector<ParallaxTarget> targets;
    bool use_gravity_sensor = true;
    float sensor_full_scale_angle = 20.0f;  // degrees
    Engine::Vector2 sensor_sign{1.0f, 1.0f};
    bool calibrate_neutral_on_enable = true;
    Engine::Vector3 default_neutral_gravity{0.0f, -1.0f, 0.0f};
    PointerSource pointer_source = PointerSource::Auto;
    float drag_full_scale_pixels = 300.0f;  // reference pixels
    Engine::Vector2 drag_reference_resolution{1920.0f, 1080.0f};
    Engine::WeakHandle<Engine::CanvasScaler> drag_canvas_scaler;
    float drag_release_decay = 0.35f;  // seconds
    float drag_accumulation_limit = 2.0f;
    Engine::Vector2 pointer_neutral{0.0f, 0.0f};
    float smoothing_time = 0.12f;  // seconds
};

class ParallaxController final : public Engine::Component {
  public:
    ParallaxController() = default;
    ~ParallaxController() override;

    // Scene data, stored as given; set before the object wakes.
    void SetSettings(ParallaxSettings settings) { settings_ = std::move(settings); }
    const ParallaxSettings& Settings() const { return settings_; }
    // Brings every setting into its range; runs at creation and after each edit.
    void Validate();

    // The smoothed input of the last frame, each axis in [-1, 1].
    Engine::Vector2 CurrentOutput() const { return output_; }
    // The next valid gravity reading becomes the neutral.
    void RecalibrateNeutral() { recalibrate_ = true; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void CaptureBases();
    void AcquireSensor();
    void OnDeviceChange(const std::shared_ptr<Engine::GravitySensor>& device,
                        Engine::InputDeviceChange change);
    Engine::Vector2 UpdateInput(float dt);
    Engine::Vector2 ReadSensor();
    Engine::Vector2 SensorAngles(Engine::Vector3 gravity) const;
    Engine::Vector2 ReadPointer(float dt);
    Engine::Vector2 ReadMouse(float dt);
    float DragScale() const;
    float ReleaseFactor(float dt) const;
    void Apply(Engine::Vector2 input);

    ParallaxSettings settings_;
    std::vector<Engine::Vector3> resting_positions_;
    std::vector<Engine::Quaternion> resting_rotations_;
    std::weak_ptr<Engine::GravitySensor> sensor_;
    Engine::EventHandlerId device_change_handler_ = 0;
    Engine::Vector3 last_valid_direction_;
    Engine::Vector3 neutral_gravity_;
    Engine::Vector2 drag_accumulation_;
    Engine::Vector2 output_;
    Engine::Vector2 mouse_neutral_;
    Engine::Vector2 mouse_output_;
    bool neutral_captured_ = false;
    bool calibrated_ = false;
    bool recalibrate_ = false;
};

}  // namespace Lumivane::Utilities::Parallax

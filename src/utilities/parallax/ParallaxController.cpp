/*
 * Shifts or turns a set of targets with the device's tilt and the pointer. Each LateUpdate adds
 * the sensor's and the pointer's reading, clamps and smooths the sum into output_, and Apply
 * places every target relative to the rest pose captured in Awake. The pointer part is either a
 * drag that accumulates and fades after release or the mouse's place in the window. OnEnable
 * resets the input state and takes a sensor, and OnDisable gives it back.
 */
#include "utilities/parallax/ParallaxController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/base/Time.h"
#include "engine/core/MouseInput.h"
#include "engine/core/TouchInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Lumivane::Utilities::Parallax {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Auto means dragging where the screen is touched, the mouse's place elsewhere.
#if defined(__ANDROID__)
constexpr bool kMobilePlatform = true;
#else
constexpr bool kMobilePlatform = false;
#endif

constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;

// Unit length when the squared length is above 0.0001 (a length of at most 0.00001 gives zero),
// else the fallback.
Vector3 NormalisedOr(Vector3 v, Vector3 fallback) {
    return v.SqrMagnitude() > 0.0001f ? v.Normalized() : fallback;
}

// Limits each axis by itself, not the length, so a diagonal such as (1, 1) stays as it is.
Vector2 ClampAxes(Vector2 v, float limit) {
    return {std::clamp(v.x, -limit, limit), std::clamp(v.y, -limit, limit)};
}

}  // namespace

ParallaxController::~ParallaxController() = default;

// The lower bounds of 1 keep later divisions away from zero. Signs are reduced to -1 or 1, with
// zero counting as 1, so that a sign never scales or cancels an axis.
void ParallaxController::Validate() {
    ParallaxSettings& s = settings_;
    s.sensor_full_scale_angle = std::max(s.sensor_full_scale_angle, 1.0f);
    s.drag_reference_resolution = {std::max(s.drag_reference_resolution.x, 1.0f),
                                   std::max(s.drag_reference_resolution.y, 1.0f)};
    s.drag_full_scale_pixels = std::max(s.drag_full_scale_pixels, 1.0f);
    s.drag_accumulation_limit = std::max(s.drag_accumulation_limit, 1.0f);
    s.pointer_neutral = ClampAxes(s.pointer_neutral, 1.0f);
    s.rotation_full_angle = std::max(s.rotation_full_angle, 0.0f);
    s.smoothing_time = std::max(s.smoothing_time, 0.0f);
    s.drag_release_decay = std::max(s.drag_release_decay, 0.0f);
    s.sensor_sign = {s.sensor_sign.x < 0.0f ? -1.0f : 1.0f, s.sensor_sign.y < 0.0f ? -1.0f : 1.0f};
}

void ParallaxController::Awake() {
    // Scene data is never edited here, so creation is where stored values are brought into range.
    Validate();
    CaptureBases();
    neutral_gravity_ = NormalisedOr(settings_.default_neutral_gravity, {0.0f, -1.0f, 0.0f});
    recalibrate_ = settings_.calibrate_neutral_on_enable;
}

// Stores one entry per target, also for a missing one, so that indexes match settings_.targets. A
// RectTransform is recorded by its anchored position because Apply writes that same property;
// other targets use the local position.
void ParallaxController::CaptureBases() {
    const std::size_t count = settings_.targets.size();
    resting_positions_.assign(count, Vector3{});
    resting_rotations_.assign(count, Engine::Quaternion::Identity());
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Transform* target = settings_.targets[i].target.Get();
        if (target == nullptr)
            continue;
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(target)) {
            const Vector2 anchored = rect->AnchoredPosition();
            resting_positions_[i] = {anchored.x, anchored.y, 0.0f};
        } else {
            resting_positions_[i] = target->LocalPosition();
        }
        resting_rotations_[i] = target->LocalRotation();
    }
}

void ParallaxController::OnEnable() {
    // Starting from zero keeps a target from jumping to the offset it had when the component was
    // disabled.
    drag_accumulation_ = output_ = mouse_output_ = {};
    neutral_captured_ = calibrated_ = false;
    recalibrate_ = settings_.calibrate_neutral_on_enable;
    AcquireSensor();
    // The handler captures this, so its id is kept for OnDisable to remove it; otherwise a device
    // change could call into a component that is gone.
    device_change_handler_ = Engine::GravitySensors::DeviceChanged().Add(
        [this](Engine::GravitySensors::Device device, Engine::InputDeviceChange change) {
            OnDeviceChange(device, change);
        });
}

void ParallaxController::OnDisable() {
    Engine::GravitySensors::DeviceChanged().Remove(device_change_handler_);
    device_change_handler_ = 0;
    // The sensor is held weakly and may have vanished or been detached, in which case there is
    // nothing to disable.
    if (std::shared_ptr<Engine::GravitySensor> sensor = sensor_.lock(); sensor && sensor->IsAttached())
        sensor->Disable();
    sensor_.reset();
}

// Leaves sensor_ empty when the platform has no current sensor; ReadSensor then tries again on
// later frames.
void ParallaxController::AcquireSensor() {
    sensor_.reset();
    if (std::shared_ptr<Engine::GravitySensor> sensor = Engine::GravitySensors::Current()) {
        sensor->Enable();
        sensor_ = sensor;
    }
}

void ParallaxController::OnDeviceChange(const std::shared_ptr<Engine::GravitySensor>& device,
                                        Engine::InputDeviceChange change) {
    using Engine::InputDeviceChange;
    // A device that appears replaces the one in use. Any other change matters only for the device
    // in use, which is dropped together with its calibration.
    if (change == InputDeviceChange::Added || change == InputDeviceChange::Reconnected) {
        device->Enable();
        sensor_ = device;
        recalibrate_ = settings_.calibrate_neutral_on_enable;
    } else if (sensor_.lock() == device) {
        sensor_.reset();
        calibrated_ = false;
    }
}

void ParallaxController::LateUpdate() {
    if (settings_.targets.empty())
        return;
    // Unscaled time keeps the motion going while the game's time is slowed or stopped.
    Apply(UpdateInput(Engine::Time::UnscaledDeltaTime()));
}

Vector2 ParallaxController::UpdateInput(float dt) {
    // The sum is clamped after adding, so tilt and pointer together cannot exceed full scale on an
    // axis.
    const Vector2 target = ClampAxes(ReadSensor() + ReadPointer(dt), 1.0f);
    if (settings_.smoothing_time <= 0.0f) {
        output_ = target;
    } else {
        // Exponential smoothing that does not depend on the frame rate: with smoothing_time and dt
        // both 0.1 the output covers 63% of the remaining way, and two steps of 0.05 cover the
        // same.
        const float blend = std::clamp(1.0f - std::exp(-dt / settings_.smoothing_time), 0.0f, 1.0f);
        output_ = output_ + (target - output_) * blend;
    }
    return output_;
}

// Gives the tilt relative to a neutral direction, or zero without a usable sensor. Switching the
// sensor off or losing it clears calibrated_, so the next valid reading sets a new neutral.
Vector2 ParallaxController::ReadSensor() {
    if (!settings_.use_gravity_sensor) {
        calibrated_ = false;
        return {};
    }
    std::shared_ptr<Engine::GravitySensor> sensor = sensor_.lock();
    if (!sensor || !sensor->IsAttached()) {
        AcquireSensor();
        sensor = sensor_.lock();
        if (!sensor) {
            calibrated_ = false;
            return {};
        }
    }
    if (!sensor->IsEnabled())
        sensor->Enable();
    const Vector3 v = sensor->Gravity();
    const float m = v.Magnitude();
    // A length far from 1 is not taken as a direction, which also avoids dividing by zero. The
    // last good direction is used instead, so a bad reading does not make the targets jump.
    if (m < 0.5f || m > 2.0f)
        return calibrated_ ? SensorAngles(last_valid_direction_) : Vector2{};
    const Vector3 direction{v.x / m, v.y / m, v.z / m};
    last_valid_direction_ = direction;
    // The first valid reading becomes the neutral pose, so the way the device is held at that
    // moment gives zero output.
    if (!calibrated_ || recalibrate_) {
        neutral_gravity_ = direction;
        calibrated_ = true;
        recalibrate_ = false;
    }
    return SensorAngles(direction);
}

// The cross product of two unit vectors has the sine of the angle between them as its length;
// projecting it on an axis and taking the arcsine gives the tilt about that axis. With neutral (0,
// -1, 0) and gravity turned 10 degrees towards +x, horizontal is 10, and a full scale of 20 with
// sign 1 gives x = -0.5.
Vector2 ParallaxController::SensorAngles(Vector3 gravity) const {
    const Vector3 right{1.0f, 0.0f, 0.0f};
    const Vector3 w = Vector3::Cross(neutral_gravity_, gravity);
    const float vertical = std::asin(std::clamp(Vector3::Dot(w, right), -1.0f, 1.0f)) * kRadiansToDegrees;
    const Vector3 axis = Vector3::Cross(neutral_gravity_, right);
    float horizontal = 0.0f;
    // With the neutral direction along the x axis this axis vanishes, and horizontal stays 0
    // instead of normalising a zero vector.
    if (axis.SqrMagnitude() > 0.0001f)
        horizontal =
            std::asin(std::clamp(Vector3::Dot(w, axis.Normalized()), -1.0f, 1.0f)) * kRadiansToDegrees;
    const float full_scale = std::max(settings_.sensor_full_scale_angle, 1.0f);
    return {-horizontal * settings_.sensor_sign.x / full_scale,
            vertical * settings_.sensor_sign.y / full_scale};
}

Vector2 ParallaxController::ReadPointer(float dt) {
    const bool drag = settings_.pointer_source == PointerSource::RelativeDrag ||
                      (settings_.pointer_source == PointerSource::Auto && kMobilePlatform);
    if (!drag)
        return ReadMouse(dt);
    bool pressed = false;
    Vector2 delta;
    // Where touch is supported the mouse is not read for dragging, even while no finger is down.
    if (Engine::TouchInput::TouchSupported()) {
        // The primary touch is the oldest finger still down: touches are kept in the order they went
        // down.
        const std::span<const Engine::Touch> touches = Engine::TouchInput::Touches();
        if (!touches.empty()) {
            const Engine::Touch& primary = touches.front();
            // The frame in which the finger lifts already counts as released, so the fade starts
            // there.
            pressed =
                primary.phase != Engine::TouchPhase::Ended && primary.phase != Engine::TouchPhase::Canceled;
            delta = primary.delta;
        }
    } else if (Engine::MouseInput::Present()) {
        pressed = Engine::MouseInput::GetButton(Engine::MouseInput::kLeft);
        delta = Engine::MouseInput::Delta();
    }
    const float full_scale = settings_.drag_full_scale_pixels;
    if (pressed) {
        // The movement is converted to reference pixels and may pile up beyond full scale. With a
        // full scale of 200 and a limit of 1.5 it stops at 300, so the user has to drag back 100
        // before the clamped output starts to fall.
        drag_accumulation_ = ClampAxes(drag_accumulation_ + delta * (1.0f / DragScale()),
                                       full_scale * settings_.drag_accumulation_limit);
    } else if (drag_accumulation_.SqrMagnitude() >= 1e-10f) {
        drag_accumulation_ = drag_accumulation_ * ReleaseFactor(dt);
        // A remainder shorter than 0.1 pixels is set to zero, since the exponential fade alone
        // would never get there.
        if (drag_accumulation_.SqrMagnitude() < 0.01f)
            drag_accumulation_ = {};
    }
    return drag_accumulation_ * (1.0f / full_scale);
}

// After drag_release_decay seconds about 5% is left (e to the power -3); a setting of 0 returns to
// zero at once.
float ParallaxController::ReleaseFactor(float dt) const {
    return settings_.drag_release_decay <= 0.0f ? 0.0f : std::exp(-3.0f * dt / settings_.drag_release_decay);
}

// Screen pixels per reference pixel: the canvas scaler's factor if it gives a positive one, else
// the geometric mean of both axis ratios. A 3840 x 1080 screen against 1920 x 1080 gives the
// square root of 2 x 1, about 1.41. The result is above zero in each case, as ReadPointer divides
// by it.
float ParallaxController::DragScale() const {
    if (const Engine::CanvasScaler* scaler = settings_.drag_canvas_scaler.Get()) {
        const float factor = scaler->ScaleFactorFor(
            {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())});
        if (factor > 0.0f)
            return factor;
    }
    const Vector2 reference = settings_.drag_reference_resolution;
    const float sx =
        std::max(static_cast<float>(Engine::Screen::Width()) / std::max(reference.x, 1.0f), 0.0001f);
    const float sy =
        std::max(static_cast<float>(Engine::Screen::Height()) / std::max(reference.y, 1.0f), 0.0001f);
    return std::max(std::sqrt(sx * sy), 0.0001f);
}

Vector2 ParallaxController::ReadMouse(float dt) {
    // Drops any drag left over, so that a later switch back to dragging starts from zero.
    drag_accumulation_ = {};
    if (!Engine::MouseInput::Present()) {
        neutral_captured_ = false;
        return {};
    }
    const float width = static_cast<float>(std::max(Engine::Screen::Width(), 1));
    const float height = static_cast<float>(std::max(Engine::Screen::Height(), 1));
    const Vector2 p = Engine::MouseInput::Position();
    if (p.x >= 0.0f && p.x <= width && p.y >= 0.0f && p.y <= height) {
        // Maps the window to -1..1 with 0 in the middle: x = 1440 in a width of 1920 gives 0.5.
        const Vector2 q{2.0f * p.x / width - 1.0f, 2.0f * p.y / height - 1.0f};
        if (!neutral_captured_) {
            neutral_captured_ = true;
            // With a pointer_neutral no longer than 0.01, the place where the pointer enters
            // becomes the zero point, so entering at an edge causes no jump.
            if (settings_.pointer_neutral.SqrMagnitude() <= 0.0001f)
                mouse_neutral_ = q;
        }
        mouse_output_ = ClampAxes(q - mouse_neutral_, 1.0f);
        return mouse_output_;
    }
    // Outside the window the last output fades like a released drag, and the next entry captures
    // its neutral anew.
    neutral_captured_ = false;
    if (mouse_output_.SqrMagnitude() < 1e-10f)
        return mouse_output_;
    mouse_output_ = mouse_output_ * ReleaseFactor(dt);
    if (mouse_output_.SqrMagnitude() < 0.0001f)
        mouse_output_ = {};
    return mouse_output_;
}

void ParallaxController::Apply(Vector2 input) {
    // The smallest size bounds the loop, because targets added after Awake have no rest pose.
    const std::size_t count =
        std::min({settings_.targets.size(), resting_positions_.size(), resting_rotations_.size()});
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Transform* target = settings_.targets[i].target.Get();
        if (target == nullptr)
            continue;
        const Vector2 o = settings_.targets[i].offset_at_full_scale;
        if (settings_.output_mode == OutputMode::Rotate) {
            const float angle = settings_.rotation_full_angle;
            // Multiplying on the right turns the target about its own resting axes. Vertical input
            // turns it about x and horizontal input about y.
            target->SetLocalRotation(resting_rotations_[i] * Engine::Quaternion::Euler(o.y * input.y * angle,
                                                                                       o.x * input.x * angle,
                                                                                       0.0f));
            continue;
        }
        // Built from the rest position, so no error adds up over frames: a rest x of 100 with an
        // offset of 30 and an input of 0.5 gives 115. A plain transform's z is read afresh, so
        // that depth changes made elsewhere survive.
        const Vector2 p{resting_positions_[i].x + o.x * input.x, resting_positions_[i].y + o.y * input.y};
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(target))
            rect->SetAnchoredPosition(p);
        else
            target->SetLocalPosition({p.x, p.y, target->LocalPosition().z});
    }
}

}  // namespace Lumivane::Utilities::Parallax

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "engine/core/GravitySensors.h"
#include "engine/core/MouseInput.h"
#include "engine/core/ScriptedGravitySensor.h"
#include "engine/core/TouchInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiTestSupport.h"
#include "utilities/parallax/ParallaxController.h"

namespace Lumivane::Utilities::Parallax {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Gravity of a device held upright and tilted back by the angle (degrees) about its x axis.
Vector3 TiltedBack(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {0.0f, -std::cos(radians), std::sin(radians)};
}

class ParallaxControllerTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::GravitySensors::Reset();
        Engine::MouseInput::ResetForTesting();
        Engine::TouchInput::ResetForTesting();
        Engine::Screen::SetSize(1920, 1080);
        canvas_ = &MakeCanvas("Canvas");
        layer_ = &MakeRect("Layer", canvas_->GetTransform(), {10, 20}, {100, 100});
    }
    void TearDown() override {
        Engine::GravitySensors::Reset();
        Engine::MouseInput::ResetForTesting();
        Engine::TouchInput::ResetForTesting();
        UiTest::TearDown();
    }

    // A controller moving the layer by up to (50, 30) units, woken with the given settings.
    ParallaxController& Make(ParallaxSettings settings) {
        settings.targets = {{layer_, {50.0f, 30.0f}}};
        Engine::GameObject& object = Engine::GameObject::Create("Parallax");
        object.SetActive(false);
        ParallaxController& controller = object.AddComponent<ParallaxController>();
        controller.SetSettings(std::move(settings));
        object.SetActive(true);
        return controller;
    }
    std::shared_ptr<Engine::ScriptedGravitySensor> AddSensor(Vector3 gravity) {
        auto sensor = std::make_shared<Engine::ScriptedGravitySensor>();
        sensor->SetGravity(gravity);
        Engine::GravitySensors::Add(sensor);
        return sensor;
    }

    Engine::Canvas* canvas_ = nullptr;
    Engine::RectTransform* layer_ = nullptr;
};

// The first valid reading after enabling becomes the neutral, so a phone held still gives zero
// however it is held; tilting back by 10° then reads -10 / 20 on y and moves the layer from its
// rest by that share of its offset. Readings of magnitude 0.4 or 2.1 are ignored: before the first
// valid one the input is zero, after it the last valid direction stands.
TEST_F(ParallaxControllerTest, TiltIsMeasuredFromTheFirstValidReading) {
    auto sensor = AddSensor(Vector3{0.0f, -0.4f, 0.0f});
    ParallaxSettings settings;
    settings.smoothing_time = 0.0f;
    ParallaxController& controller = Make(settings);
    EXPECT_TRUE(sensor->IsEnabled());
    Frames(2);
    EXPECT_EQ(controller.CurrentOutput(), (Vector2{0, 0}));
    sensor->SetGravity(Vector3{0.0f, -2.1f, 0.0f});
    Frames(1);
    EXPECT_EQ(controller.CurrentOutput(), (Vector2{0, 0}));

    sensor->SetGravity(TiltedBack(35.0f));  // held at an angle: becomes the neutral
    Frames(1);
    EXPECT_NEAR(controller.CurrentOutput().x, 0.0f, 1e-6f);
    EXPECT_NEAR(controller.CurrentOutput().y, 0.0f, 1e-6f);
    sensor->SetGravity(TiltedBack(45.0f));
    Frames(1);
    EXPECT_NEAR(controller.CurrentOutput().y, -0.5f, 1e-3f);
    EXPECT_NEAR(layer_->AnchoredPosition().y, 20.0f - 15.0f, 1e-2f);
    EXPECT_NEAR(layer_->AnchoredPosition().x, 10.0f, 1e-3f);
    sensor->SetGravity(TiltedBack(45.0f) * 2.1f);
    Frames(1);
    EXPECT_NEAR(controller.CurrentOutput().y, -0.5f, 1e-3f);

    // Recalibrating takes the current pose as the new neutral.
    controller.RecalibrateNeutral();
    sensor->SetGravity(TiltedBack(45.0f));
    Frames(1);
    EXPECT_NEAR(controller.CurrentOutput().y, 0.0f, 1e-6f);
}

// A step of the target from 0 to 1 with smoothing 0.12 s reaches 1 - e^(-1/7.2) ≈ 0.13 after one
// frame of 1/60 s.
TEST_F(ParallaxControllerTest, OutputIsSmoothed) {
    auto sensor = AddSensor(TiltedBack(0.0f));
    ParallaxController& controller = Make({});
    Frames(1);
    sensor->SetGravity(TiltedBack(-20.0f));
    Frames(1);
    EXPECT_NEAR(controller.CurrentOutput().y, 1.0f - std::exp(-1.0f / 60.0f / 0.12f), 1e-4f);
    EXPECT_NEAR(controller.CurrentOutput().y, 0.13f, 0.005f);
}

// A removed sensor gives zero tilt; one added again is adopted and calibrated afresh.
TEST_F(ParallaxControllerTest, SensorsComeAndGo) {
    auto sensor = AddSensor(TiltedBack(0.0f));
    ParallaxSettings settings;
    settings.smoothing_time = 0.0f;
    ParallaxController& controller = Make(settings);
    Frames(1);
    sensor->SetGravity(TiltedBack(10.0f));
    Frames(1);
    ASSERT_NEAR(controller.CurrentOutput().y, -0.5f, 1e-3f);
    Engine::GravitySensors::Remove(*sensor);
    Frames(1);
    EXPECT_EQ(controller.CurrentOutput(), (Vector2{0, 0}));
    auto replacement = AddSensor(TiltedBack(30.0f));
    EXPECT_TRUE(replacement->IsEnabled());
    Frames(1);
    EXPECT_NEAR(controller.CurrentOutput().y, 0.0f, 1e-6f);
    replacement->SetGravity(TiltedBack(40.0f));
    Frames(1);
    EXPECT_NEAR(controller.CurrentOutput().y, -0.5f, 1e-3f);
}

// Without a sensor the mouse's place counts from where it first entered the screen; a quarter of
// the screen to the right is half of full scale. Leaving the screen lets the output fall away.
TEST_F(ParallaxControllerTest, MouseCountsFromWhereItEntered) {
    ParallaxSettings settings;
    settings.smoothing_time = 0.0f;
    ParallaxController& controller = Make(settings);
    Engine::MouseInput::SetPresent(true);
    Engine::MouseInput::Move({960, 540});
    Frames(1);
    EXPECT_EQ(controller.CurrentOutput(), (Vector2{0, 0}));
    Engine::MouseInput::Move({1440, 540});
    Frames(1);
    EXPECT_NEAR(controller.CurrentOutput().x, 0.5f, 1e-5f);
    EXPECT_NEAR(layer_->AnchoredPosition().x, 10.0f + 25.0f, 1e-3f);
    Engine::MouseInput::Move({-50, 540});
    Frames(1);
    const float k = std::exp(-3.0f / 60.0f / 0.35f);
    EXPECT_NEAR(controller.CurrentOutput().x, 0.5f * k, 1e-4f);
    Frames(60);
    EXPECT_EQ(controller.CurrentOutput(), (Vector2{0, 0}));
}

// Settings from scene data are brought into range at creation, so zeros that would divide (drag
// full scale, accumulation limit) or reverse a clamp cannot reach the per-frame maths: a drag
// with every such setting at zero gives a finite, clamped output.
TEST_F(ParallaxControllerTest, SettingsAreValidatedAtCreation) {
    ParallaxSettings settings;
    settings.pointer_source = PointerSource::RelativeDrag;
    settings.drag_full_scale_pixels = 0.0f;
    settings.drag_accumulation_limit = 0.0f;
    settings.drag_reference_resolution = {0.0f, -5.0f};
    settings.sensor_full_scale_angle = 0.0f;
    settings.smoothing_time = -1.0f;
    settings.drag_release_decay = -1.0f;
    settings.rotation_full_angle = -3.0f;
    settings.pointer_neutral = {4.0f, -4.0f};
    settings.sensor_sign = {-0.2f, 0.0f};
    ParallaxController& controller = Make(settings);
    const ParallaxSettings& validated = controller.Settings();
    EXPECT_EQ(validated.drag_full_scale_pixels, 1.0f);
    EXPECT_EQ(validated.drag_accumulation_limit, 1.0f);
    EXPECT_EQ(validated.drag_reference_resolution, (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(validated.sensor_full_scale_angle, 1.0f);
    EXPECT_EQ(validated.smoothing_time, 0.0f);
    EXPECT_EQ(validated.drag_release_decay, 0.0f);
    EXPECT_EQ(validated.rotation_full_angle, 0.0f);
    EXPECT_EQ(validated.pointer_neutral, (Vector2{1.0f, -1.0f}));
    EXPECT_EQ(validated.sensor_sign, (Vector2{-1.0f, 1.0f}));

    // Movements are reported while the platform polls, after the frame has cleared the last ones.
    Engine::MouseInput::SetPresent(true);
    platform_.on_poll = [] {
        Engine::MouseInput::Press(Engine::MouseInput::kLeft, {100, 100});
        Engine::MouseInput::Move({1900, 100});
    };
    Frames(1);
    platform_.on_poll = nullptr;
    EXPECT_TRUE(std::isfinite(controller.CurrentOutput().x));
    EXPECT_EQ(controller.CurrentOutput().x, 1.0f);
}

// On a touchscreen only the primary touch (the oldest finger down) drags: 150 pixels right is half
// of full scale on a reference-sized screen, a second finger adds nothing, and once the finger
// lifts the drag falls away.
TEST_F(ParallaxControllerTest, PrimaryTouchDrags) {
    ParallaxSettings settings;
    settings.pointer_source = PointerSource::RelativeDrag;
    settings.smoothing_time = 0.0f;
    ParallaxController& controller = Make(settings);
    Engine::TouchInput::SetTouchSupported(true);
    // Finger events arrive while the platform polls, after the frame has cleared the last ones.
    const auto poll = [this](std::function<void()> events) { platform_.on_poll = std::move(events); };
    poll([] {
        Engine::TouchInput::FingerDown(1, {100, 100}, 0.0);
        Engine::TouchInput::FingerDown(2, {500, 500}, 0.0);
    });
    Frames(1);
    poll([] {
        Engine::TouchInput::FingerMove(1, {250, 100}, 0.0);
        Engine::TouchInput::FingerMove(2, {900, 100}, 0.0);
    });
    Frames(1);
    EXPECT_NEAR(controller.CurrentOutput().x, 0.5f, 1e-5f);
    EXPECT_NEAR(controller.CurrentOutput().y, 0.0f, 1e-5f);
    poll([] { Engine::TouchInput::FingerUp(1, {250, 100}, 0.0); });
    Frames(1);
    const float k = std::exp(-3.0f / 60.0f / 0.35f);
    EXPECT_NEAR(controller.CurrentOutput().x, 0.5f * k, 1e-4f);
    platform_.on_poll = nullptr;
}

}  // namespace
}  // namespace Lumivane::Utilities::Parallax

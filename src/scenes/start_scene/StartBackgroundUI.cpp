/*
 * Runs the start scene's intro as coroutines beside a per-frame animation. Awake puts the curtain
 * up, and Start launches IntroAsync, which records the pulse scales, waits for the global
 * start-up, and then lets the item animations and the curtain fade run side by side. Update turns
 * the spins from the first frame, but pulses only once their base scales are recorded. Targets are
 * held through weak handles and looked up again after each wait, so one destroyed midway is
 * skipped.
 */
#include "scenes/start_scene/StartBackgroundUI.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tasks/DelayAwaiter.h"
#include "engine/tasks/YieldAwaiter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "global/initializer/GlobalInitializer.h"

namespace Lumivane::Scenes::StartScene {
namespace {

constexpr Engine::Color kCurtainColor{0.13725491f, 0.12156863f, 0.1254902f, 1.0f};
// Lower bound for fade durations: it keeps t / d from dividing by zero and makes each fade loop
// run at least once when the scene data gives 0.
constexpr float kMinDuration = 0.01f;

Engine::Task<void> NextFrame(const Engine::CancellationToken& token) {
    co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
}

}  // namespace

Engine::Vector3 StartBackgroundUI::SpinAxis(Engine::Vector3 axis) {
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // A zero vector has no direction, and dividing by its length would give NaN components.
    if (length <= 0.0f)
        return Engine::Vector3::Forward();
    return {axis.x / length, axis.y / length, axis.z / length};
}

void StartBackgroundUI::Awake() {
    // Runs before the pointer below is used, so the curtain exists from here on whether or not the
    // scene data named one.
    if (fields_.blackCurtain.Get() == nullptr)
        MakeCurtain();
    Engine::CanvasGroup* curtain = fields_.blackCurtain.Get();
    curtain->SetAlpha(1.0f);
    curtain->SetBlocksRaycasts(true);
    // Not interactable, yet still blocking: the curtain swallows input without reacting to it,
    // until CurtainAsync lifts the block.
    curtain->SetInteractable(false);
    curtain->GetGameObject().SetActive(true);
}

void StartBackgroundUI::MakeCurtain() {
    Engine::Canvas& canvas = Engine::Canvas::CreateOverlay("StartSceneBlackCurtain", kCurtainSortingOrder);
    Engine::GameObject& object = canvas.GetGameObject();
    fields_.blackCurtain = &object.AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform& fill = Engine::RectTransform::CreateChild("Fill", object.GetTransform(), {}, {});
    fill.StretchToParent();
    Engine::Graphic& graphic = fill.GetGameObject().AddComponent<Engine::Graphic>();
    graphic.SetColor(kCurtainColor);
    // The group has no surface of its own; this full-size graphic is what pointer rays hit while
    // the curtain is up.
    graphic.SetRaycastTarget(true);
}

void StartBackgroundUI::Start() {
    IntroAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> StartBackgroundUI::IntroAsync(Engine::CancellationToken token) {
    try {
        // Taken before any item animation starts, so the scales are the resting ones. A missing
        // target still gets an entry, because Update matches pulses and bases by index.
        pulse_bases_.clear();
        for (const Pulse& pulse : fields_.pulses) {
            const Engine::Transform* target = pulse.Target.Get();
            pulse_bases_.push_back(target != nullptr ? target->LocalScale() : Engine::Vector3::One());
        }
        // The wait comes before the check, so at least one frame passes even when the start-up has
        // already finished.
        do {
            co_await NextFrame(token);
        } while (!GlobalManager::GlobalInitializer::IsInitialized());
        for (const IntroItem& item : fields_.introItems) {
            if (item.Target.Get() != nullptr)
                ItemAsync(item, token).Forget();
        }
        co_await CurtainAsync(token);
    } catch (const Engine::OperationCanceledException&) {
        // Destroying the component cancels the token, and that is a normal end; a cancellation
        // from anywhere else is logged.
        if (!token.IsCancellationRequested())
            Engine::Log::Exception(std::current_exception());
    }
}

Engine::Task<void> StartBackgroundUI::CurtainAsync(Engine::CancellationToken token) {
    const Engine::WeakHandle<Engine::CanvasGroup> curtain = fields_.blackCurtain;
    const Engine::WeakHandle<Engine::CanvasGroup> group = fields_.decorativeGroup;
    const auto apply = [&](float curtain_alpha, float s) {
        if (Engine::CanvasGroup* shown = curtain.Get())
            shown->SetAlpha(curtain_alpha);
        if (Engine::CanvasGroup* decorations = group.Get()) {
            decorations->SetAlpha(s);
            // From 1.04, the scale is 1.02 at s = 0.5 and 1 at s = 1.
            const float scale = Engine::Mathf::LerpUnclamped(fields_.introScaleFrom, 1.0f, s);
            decorations->GetTransform().SetLocalScale({scale, scale, 1.0f});
        }
    };
    if (Engine::CanvasGroup* shown = curtain.Get())
        shown->GetGameObject().SetActive(true);
    apply(1.0f, 0.0f);
    if (fields_.blackHold > 0.0f)
        co_await Engine::Delay(fields_.blackHold, Engine::DelayType::Realtime, token);
    const float d = std::max(fields_.introDuration, kMinDuration);
    // The step is added after the wait, so it is the new frame's time, and the first pass shows
    // the exact start state.
    for (float t = 0.0f; t < d; t += Engine::Time::UnscaledDeltaTime()) {
        const float s = Engine::Mathf::SmoothStep(0.0f, 1.0f, t / d);
        apply(1.0f - s, s);
        co_await NextFrame(token);
    }
    // The loop ends once t reaches d without drawing that state, so the end values are set here.
    apply(0.0f, 1.0f);
    if (Engine::CanvasGroup* shown = curtain.Get()) {
        shown->SetBlocksRaycasts(false);
        shown->GetGameObject().SetActive(false);
    }
}

// Takes the item by value, because the coroutine goes on after the caller's loop has moved to the
// next one. The caller must have checked that the target exists.
Engine::Task<void> StartBackgroundUI::ItemAsync(IntroItem item, Engine::CancellationToken token) {
    try {
        Engine::GameObject* target = item.Target.Get();
        Engine::CanvasGroup* group = target->GetComponent<Engine::CanvasGroup>();
        if (group == nullptr)
            group = &target->AddComponent<Engine::CanvasGroup>();
        const Engine::WeakHandle<Engine::CanvasGroup> weak_group = group;
        const Engine::WeakHandle<Engine::Transform> transform = &target->GetTransform();
        auto* rect = dynamic_cast<Engine::RectTransform*>(&target->GetTransform());
        const Engine::WeakHandle<Engine::RectTransform> weak_rect = rect;
        const Engine::Vector3 base = target->GetTransform().LocalScale();
        // Scale and position are read before anything is changed; they are the resting state the
        // animation ends on. A target without a rectangle transform fades and scales but does not
        // slide.
        const Engine::Vector2 position = rect != nullptr ? rect->AnchoredPosition() : Engine::Vector2{};
        // Zero or less means no scaling: k becomes 1, so the scale stays at its base throughout.
        const float k = item.FromScale > 0.0f ? item.FromScale : 1.0f;
        const auto apply = [&](float alpha, float s) {
            if (Engine::CanvasGroup* shown = weak_group.Get())
                shown->SetAlpha(alpha);
            // The offset shrinks as s grows: {0, -40} gives 40 below the resting place at s = 0,
            // 20 below at 0.5 and none at 1.
            if (Engine::RectTransform* moved = weak_rect.Get())
                moved->SetAnchoredPosition(position + item.FromOffset * (1.0f - s));
            if (Engine::Transform* scaled = transform.Get())
                scaled->SetLocalScale(base * Engine::Mathf::LerpUnclamped(k, 1.0f, s));
        };
        // Hides the item during its delay, as the loop that sets its alpha has not begun. The
        // offset can wait for the first pass, since nothing shows at alpha 0.
        if (item.Delay > 0.0f) {
            if (Engine::CanvasGroup* shown = weak_group.Get())
                shown->SetAlpha(0.0f);
            if (Engine::Transform* scaled = transform.Get())
                scaled->SetLocalScale(base * k);
            co_await Engine::Delay(item.Delay, Engine::DelayType::Realtime, token);
        }
        const float d = std::max(item.Duration, kMinDuration);
        for (float t = 0.0f; t < d; t += Engine::Time::UnscaledDeltaTime()) {
            const float s = Engine::Mathf::SmoothStep(0.0f, 1.0f, t / d);
            apply(s, s);
            co_await NextFrame(token);
        }
        apply(1.0f, 1.0f);
    } catch (const Engine::OperationCanceledException&) {
        if (!token.IsCancellationRequested())
            Engine::Log::Exception(std::current_exception());
    }
}

void StartBackgroundUI::Update() {
    const float dt = Engine::Time::DeltaTime();
    elapsed_ += dt;
    for (const Spin& spin : fields_.spins) {
        if (Engine::Transform* target = spin.Target.Get())
            target->SetLocalRotation(
                target->LocalRotation() *
                Engine::Quaternion::AngleAxis(spin.DegreesPerSecond * dt, SpinAxis(spin.Axis)));
    }
    // The second bound keeps pulses still until IntroAsync has recorded their bases.
    for (std::size_t i = 0; i < fields_.pulses.size() && i < pulse_bases_.size(); ++i) {
        const Pulse& pulse = fields_.pulses[i];
        if (Engine::Transform* target = pulse.Target.Get()) {
            // Computed from total time and the recorded base, not from the current scale, so no
            // error builds up. With amplitude 0.08 and phase 0.25 the sine is 1 at time 0, so the
            // scale starts at 1.08 times the base and swings down to 0.92.
            const double wave = std::sin(2.0 * std::numbers::pi * (pulse.Phase + pulse.Speed * elapsed_));
            target->SetLocalScale(pulse_bases_[i] * (1.0f + pulse.Amplitude * static_cast<float>(wave)));
        }
    }
}

}  // namespace Lumivane::Scenes::StartScene

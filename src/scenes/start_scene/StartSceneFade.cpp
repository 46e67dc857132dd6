/*
 * Builds a full-screen overlay, animates the alpha of its canvas group and carries a scene load
 * from the covered screen to the reveal. Create makes the persistent object and hands its group to
 * the component. FadeAsync and LoadAndReveal take the component's destruction token, and both do
 * their fading through FadeOn. The fade-out after a load starts at alpha 1, so LoadAndReveal
 * belongs after a finished fade-in. A successful load and a failed one both end with the overlay
 * object destroyed.
 */
#include "scenes/start_scene/StartSceneFade.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/packages/SceneHandle.h"
#include "engine/tasks/DelayAwaiter.h"
#include "engine/tasks/YieldAwaiter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "global/asset_packages/MainPackageAccess.h"
#include "global/sound_effects/GlobalSoundEffectController.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Scenes::StartScene {

StartSceneFade& StartSceneFade::Create(Engine::Color color) {
    Engine::Canvas& canvas = Engine::Canvas::CreateOverlay("StartSceneFade", kSortingOrder);
    Engine::GameObject& object = canvas.GetGameObject();
    Engine::CanvasGroup& group = object.AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    Engine::RectTransform& fill = Engine::RectTransform::CreateChild("Fill", object.GetTransform(), {}, {});
    fill.StretchToParent();
    Engine::Graphic& graphic = fill.GetGameObject().AddComponent<Engine::Graphic>();
    graphic.SetColor(color);
    graphic.SetRaycastTarget(false);
    // The load uses LoadSceneMode::Single, so without this the overlay would go away with the
    // scene it was created in.
    Engine::Object::DontDestroyOnLoad(object);
    return object.AddComponent<StartSceneFade>(&group);
}

// With a = 0, b = 1, t = 0.2 and duration = 0.8, s is 0.25: the alpha is 0.25 when linear and
// 0.0625 with ease_in. The clamp holds the result at b once t passes the duration.
float StartSceneFade::FadeAlpha(float a, float b, float t, float duration, bool ease_in) {
    float s = std::clamp(t / std::max(duration, kMinDuration), 0.0f, 1.0f);
    if (ease_in)
        s *= s;
    return a + (b - a) * s;
}

Engine::Task<void> StartSceneFade::FadeAsync(float a, float b, float duration, bool ease_in) {
    return FadeOn(a, b, duration, ease_in, GetCancellationTokenOnDestroy());
}

Engine::Task<void> StartSceneFade::FadeOn(float a,
                                          float b,
                                          float duration,
                                          bool ease_in,
                                          Engine::CancellationToken token) {
    // The coroutine keeps its own copy of the handle, so it does not read the member through the
    // component after a suspension. The group is looked up again at each step because it may be
    // gone by then.
    const Engine::WeakHandle<Engine::CanvasGroup> group = group_;
    if (Engine::CanvasGroup* shown = group.Get()) {
        shown->SetAlpha(a);
        // Only a rising fade blocks input. A fade from 1 to 0 lets it through from its first
        // frame, so the new scene can be used while it is being revealed.
        shown->SetBlocksRaycasts(a < b);
    }
    const float d = std::max(duration, kMinDuration);
    // The first pass sets alpha a at t = 0. DeltaTime is read after the wait, so each step adds
    // the time of the frame that has just begun.
    for (float t = 0.0f; t < d; t += Engine::Time::DeltaTime()) {
        if (Engine::CanvasGroup* shown = group.Get())
            shown->SetAlpha(FadeAlpha(a, b, t, d, ease_in));
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
    }
    // The loop ends without drawing t = d, so the exact end value is set here.
    if (Engine::CanvasGroup* shown = group.Get())
        shown->SetAlpha(b);
}

void StartSceneFade::LoadAndReveal(std::string scene_name, Reveal reveal, std::function<void()> on_failed) {
    LoadAndRevealAsync(std::move(scene_name), reveal, std::move(on_failed), GetCancellationTokenOnDestroy())
        .Forget();
}

Engine::Task<void> StartSceneFade::LoadAndRevealAsync(std::string scene_name,
                                                      Reveal reveal,
                                                      std::function<void()> on_failed,
                                                      Engine::CancellationToken token) {
    try {
        std::string error;
        std::shared_ptr<Engine::SceneHandle> handle;
        // A load that throws at once leaves handle null and its message in error, which leads into
        // the same failure branch as a load that finishes without success.
        try {
            handle =
                GlobalManager::MainPackageAccess::LoadScene(scene_name, Engine::LoadSceneMode::Single, true);
        } catch (const Engine::InvalidOperationException& failure) {
            error = failure.what();
        }
        if (handle) {
            while (!handle->IsDone())
                co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
            if (handle->Status() != Engine::OperationStatus::Succeeded)
                error = handle->Error();
        }
        if (handle == nullptr || handle->Status() != Engine::OperationStatus::Succeeded) {
            Engine::Log::Error("[StartSceneTransition] 无法加载场景 \"" + scene_name + "\"：" + error);
            // The fade must finish before the object is destroyed, or the covered screen would
            // vanish in one frame.
            co_await FadeOn(1.0f, 0.0f, reveal.duration, false, token);
            Engine::Object::Destroy(GetGameObject());
            // on_failed is a parameter held in the coroutine's frame, so the call does not depend
            // on the component just destroyed.
            if (on_failed)
                on_failed();
            co_return;
        }
        // The overlay keeps its alpha during this wait, so a half-prepared scene does not show
        // through.
        co_await Utilities::Loading::LoadingCanvas::WaitForSceneReadyAsync(
            Engine::SceneManager::GetActiveScene(), token);
        GlobalManager::GlobalSoundEffectController::Play(GlobalManager::SoundEffect::SceneTransitionEnd);
        if (reveal.hold > 0.0f)
            co_await Engine::Delay(reveal.hold, Engine::DelayType::DeltaTime, token);
        co_await FadeOn(1.0f, 0.0f, reveal.duration, false, token);
        Engine::Object::Destroy(GetGameObject());
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation through the overlay's own token is a normal end and stays silent; one from
        // another source is logged.
        if (!token.IsCancellationRequested())
            Engine::Log::Exception(std::current_exception());
    } catch (const std::exception& failure) {
        // A readiness that fails leaves the new scene as it is; the overlay must not hide it.
        Engine::Log::Exception(failure);
        Engine::Object::Destroy(GetGameObject());
    }
}

}  // namespace Lumivane::Scenes::StartScene

/*
 * Runs the boot as one coroutine, RunAsync, which Start launches and lets go. The fade-in task is
 * created before the global start-up is awaited and joined only before the scene may activate,
 * while FadeLogoAsync serves both ends of the sequence. Each wait for a frame takes the token tied
 * to this object's destruction.
 */
#include "scenes/boot_scene/BootLoader.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/YieldAwaiter.h"
#include "global/asset_packages/MainPackageAccess.h"
#include "global/initializer/GlobalInitializer.h"
#include "scenes/game_flow/SceneNames.h"

namespace Lumivane::Scenes::BootScene {
namespace {

constexpr float kActivationProgress = 0.9f;

}  // namespace

void BootLoader::Start() {
    RunAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> BootLoader::RunAsync(Engine::CancellationToken token) {
    try {
        Engine::Object::DontDestroyOnLoad(GetGameObject());
        start_time_ = Engine::Time::RealtimeSinceStartup();
        Engine::Task<void> fade_in = FadeLogoAsync(1.0f, token);
        co_await GlobalManager::GlobalInitializer::Begin().AttachCancellation(token);

        const std::string scene_name(GameFlow::SceneNames::StartScene);
        scene_ =
            GlobalManager::MainPackageAccess::LoadScene(scene_name, Engine::LoadSceneMode::Single, false);
        const auto failed = [this, &scene_name] {
            return Engine::InvalidOperationException("Cannot load " + scene_name + ": " + scene_->Error());
        };
        while (true) {
            // Both conditions must hold: with logoDuration at 2 s, a load that gets here after 1.2
            // s still waits until 2 s.
            if (scene_->Progress() >= kActivationProgress &&
                Engine::Time::RealtimeSinceStartup() - start_time_ >= fields_.logoDuration)
                break;
            if (scene_->Status() == Engine::OperationStatus::Failed)
                throw failed();
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        }
        // The fade-in has to end before the fade-out starts, or two fades would write the same
        // alpha.
        co_await std::move(fade_in);
        scene_->AllowActivation();
        while (!scene_->IsDone())
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        // The loop above waits only for the end of the load, which says nothing about how it
        // ended.
        if (scene_->Status() != Engine::OperationStatus::Succeeded)
            throw failed();
        co_await FadeLogoAsync(0.0f, token);
        Engine::Object::Destroy(GetGameObject());
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation through our own token is a normal end and stays quiet; one from elsewhere
        // is logged.
        if (!token.IsCancellationRequested())
            Engine::Log::Exception(std::current_exception());
    } catch (...) {
        Engine::Log::Error("Startup failed. The game will remain on the boot scene.");
        Engine::Log::Exception(std::current_exception());
    }
}

Engine::Task<void> BootLoader::FadeLogoAsync(float target, Engine::CancellationToken token) {
    if (fields_.logo.Get() == nullptr)
        co_return;
    const float from = fields_.logo.Get()->Alpha();
    float t = 0.0f;
    while (true) {
        // Read again after each wait, because the logo may be destroyed between frames.
        Engine::CanvasGroup* logo = fields_.logo.Get();
        if (logo == nullptr)
            co_return;
        // Tested before the division, so a duration of 0 sets the target at once.
        if (t >= fields_.logoFadeDuration) {
            logo->SetAlpha(target);
            co_return;
        }
        logo->SetAlpha(Engine::Mathf::SmoothStep(from, target, t / fields_.logoFadeDuration));
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        // A frame of 0.5 s adds only 1/30 s, so a fade of 0.3 s spreads over at least nine steps.
        t += std::min(Engine::Time::UnscaledDeltaTime(), kMaxFadeStep);
    }
}

}  // namespace Lumivane::Scenes::BootScene

/*
 * Loads one chart and its audio from Resources into the play controller on the same object, so a
 * scene can start a play by itself. Start launches Load without waiting for it, and Load checks
 * its inputs, applies the settings, awaits the controller's load and optionally starts the play.
 */
#include "gameplay/preview/GameplayPreviewLoader.h"

#include <exception>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/services/IGameplayController.h"

namespace Lumivane::Gameplay {

void GameplayPreviewLoader::Start() {
    // Nobody awaits this task, so Load catches and logs its own exceptions. The token ties the
    // load to this object's lifetime.
    Load(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> GameplayPreviewLoader::Load(Engine::CancellationToken token) {
    try {
        // The controller, text and audio checks come before the first change to the controller, so
        // a missing input leaves it as it was.
        IGameplayController* manager = GetComponent<IGameplayController>();
        if (manager == nullptr) {
            Engine::Log::Error("GameplayPreviewLoader: GameplayManager not found on the same object: " +
                                   GetGameObject().Name(),
                               this);
            co_return;
        }
        const std::optional<std::string> text = Engine::Resources::LoadText(settings_.chartResourcePath);
        if (!text) {
            Engine::Log::Error("GameplayPreviewLoader: chart not found in Resources at '" +
                                   settings_.chartResourcePath +
                                   "'. The chart file needs a known text extension (for example .txt) so "
                                   "that it is imported as text.",
                               this);
            co_return;
        }
        std::shared_ptr<Engine::AudioClip> clip =
            Engine::Resources::LoadAudioClip(settings_.audioResourcePath);
        if (clip == nullptr) {
            Engine::Log::Error("GameplayPreviewLoader: audio not found in Resources at '" +
                                   settings_.audioResourcePath + "'.",
                               this);
            co_return;
        }
        std::istringstream stream(*text);
        std::unique_ptr<Chart::Chart> chart = Chart::ChartReader(stream).Read();
        // The setting is a factor: 1.5 gives one and a half times the default speed. Speed and
        // judgement mode are set before the load begins.
        manager->SetNoteSpeed(settings_.noteSpeedMultiplier * IGameplayController::kDefaultNoteSpeed);
        manager->SetJudgementMode(settings_.autoJudgement ? Judgement::JudgementInputMode::Auto
                                                          : Judgement::JudgementInputMode::Touch);
        // Chart and clip are moved away here and must not be used afterwards. Restart has to wait
        // for the load to complete; without autoPlay the chart stays loaded but is not started
        // here.
        co_await manager->LoadAsync(std::move(chart), std::move(clip), token);
        if (settings_.autoPlay)
            manager->Restart();
    } catch (...) {
        // A chart that does not parse or a failed load ends the preview; cancellation is the
        // scene closing and says nothing.
        if (!Engine::IsCancellation(std::current_exception()))
            Engine::Log::Exception(std::current_exception(), this);
    }
}

}  // namespace Lumivane::Gameplay

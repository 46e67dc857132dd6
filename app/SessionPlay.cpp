/*
 * Carries the session's selection through one play to its result. The installed handler adds the
 * component when the gameplay scene loads; WaitUntilReady then loads the chart and audio, and
 * BeginPlay starts the flow that waits for the end, stores the result and changes scene.
 * WaitUntilReady has to come first, because it sets the manager handle that the play uses. The
 * session is the shared state: the selection, chart and clip are read from it and the result is
 * written back.
 */
#include "SessionPlay.h"

#include <exception>
#include <string>

#include "ChartPlay.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "gameplay/services/Services.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/game_flow/SceneNames.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::App {
namespace {

using Scenes::GameFlow::GameplaySession;

// Half the height of the result screen's offset plot.
constexpr int kOffsetRangeMs = 150;

// Changes to the next scene with nothing of the gameplay scene left to touch.
Engine::Task<void> LeaveAsync(std::string next_scene) {
    try {
        co_await Utilities::Loading::LoadingCanvas::LoadSceneAsync(std::move(next_scene));
    } catch (...) {
        // The caller does not await this task, so a failed load is logged here.
        Engine::Log::Exception(std::current_exception());
    }
}

}  // namespace

void SessionPlay::Install(bool automatic) {
    Engine::SceneManager::SceneLoaded().Add([automatic](Engine::Scene scene, Engine::LoadSceneMode) {
        // The handler runs for every scene that loads; one without a selection, such as a gameplay
        // scene opened directly, gets no component.
        if (scene.Name() != Scenes::GameFlow::SceneNames::Gameplay || !GameplaySession::HasSelection())
            return;
        if (Gameplay::GameplayManager* manager = Gameplay::GameplayManager::Instance())
            manager->GetGameObject().AddComponent<SessionPlay>(automatic);
    });
}

// Resolves the weak handle at each use, since the manager can be destroyed while a coroutine is
// suspended. A missing one becomes an exception instead of a null dereference.
Gameplay::GameplayManager& SessionPlay::Manager() const {
    Gameplay::GameplayManager* manager = manager_.Get();
    if (manager == nullptr)
        throw Engine::InvalidOperationException("The play's GameplayManager is gone.");
    return *manager;
}

Engine::Task<void> SessionPlay::WaitUntilReady(Engine::CancellationToken cancellation) {
    // The play's own destruction ends the wait too, so nothing asks a component that went.
    const Engine::CancellationTokenSource linked = Engine::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellation, GetCancellationTokenOnDestroy()});
    // The linked source is a local of this coroutine, so it lives through the waits below that use
    // its token.
    const Engine::CancellationToken token = linked.Token();
    manager_ = GetGameObject().GetComponent<Gameplay::GameplayManager>();
    const auto& selection = GameplaySession::Selection();
    if (selection == nullptr || !GameplaySession::IsPrepared())
        throw Engine::InvalidOperationException("The gameplay session is not prepared.");
    using Gameplay::Judgement::JudgementInputMode;
    Manager().SetJudgementMode(automatic_ ? JudgementInputMode::Auto : JudgementInputMode::Touch);
    Manager().SetPauseAllowed(true);
    Manager().SetSongInfo(selection->Title, selection->DifficultyLabel());
    co_await Manager().LoadChartAsync(GameplaySession::CreateChart(), token);
    co_await Manager().LoadAudioAsync(GameplaySession::AudioClip(), token);
    // A manager that has gone counts as ready, which ends the wait instead of polling a null
    // pointer.
    co_await Engine::WaitUntil([this] { return manager_.Get() == nullptr || manager_.Get()->IsPlayable(); },
                               token);
}

void SessionPlay::BeginPlay() {
    PlayAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> SessionPlay::PlayAsync(Engine::CancellationToken token) {
    std::string next_scene;
    try {
        Manager().Restart();
        // A missing manager ends this wait too; the next call to Manager() then throws, and the
        // handler below logs it.
        co_await Engine::WaitUntil(
            [this] { return manager_.Get() == nullptr || ChartPlay::IsPlayOver(*manager_.Get()); }, token);
        // Taken before the pause and the clear animation, so the log shows the chart time at which
        // the play was found to be over.
        const int end_ms = Manager().CurrentTime();
        Manager().Pause();
        co_await Manager().WaitForClearAnimation(token);
        Engine::Log::Info("The play is over at chart time " + std::to_string(end_ms) + " ms." +
                          ChartPlay::JudgedSummary());
        const auto& selection = GameplaySession::Selection();
        const Gameplay::IScoreService* score =
            Gameplay::Services::Find<&Gameplay::IGameplayServices::Score>();
        const Gameplay::IComboService* combo =
            Gameplay::Services::Find<&Gameplay::IGameplayServices::Combo>();
        if (score == nullptr || combo == nullptr || selection == nullptr)
            throw Engine::InvalidOperationException("The play ended without its services or selection.");
        // When the session already holds a result, the best score and accuracy passed on come from
        // it; otherwise they come from the selection. It is fetched before SetResult puts the new
        // result in its place.
        const auto previous = GameplaySession::Result();
        GameplaySession::SetResult(std::make_shared<const Scenes::GameFlow::GameplayResult>(
            score->Score(), score->Accuracy(), combo->MaxCombo(), score->Precise(), score->Erratic(),
            score->Astray(), score->Error(), score->Records(), Manager().Duration(), kOffsetRangeMs,
            previous ? previous->NewBest() : selection->BestScore,
            previous ? previous->NewBestAccuracy() : selection->BestAccuracy, score->Health() <= 0.0f));
        // Copied into a local, so leaving needs nothing more from the selection.
        next_scene = selection->NextScene;
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
        // Cancellation and failure both return here without a scene change; only a play whose
        // result was stored goes on to leave.
        co_return;
    }
    // The name moves into the other coroutine's own frame. That coroutine has neither this
    // component's pointer nor its token, so destroying the component during the scene change does
    // not cancel the load through them.
    LeaveAsync(std::move(next_scene)).Forget();
}

}  // namespace Lumivane::App

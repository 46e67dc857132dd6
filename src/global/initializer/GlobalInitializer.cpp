/*
 * Runs the start-up as one detached coroutine whose outcome reaches every waiter through a single
 * completion source. Begin launches RunAsync once; RunAsync walks the steps and ends by settling
 * the completion with a result or with the exception it caught. Steps that build on earlier ones
 * are awaited in sequence, while the independent ones share a WhenAll. The completion and the
 * registered services live in one function-local static, the progress flags in the class.
 */
#include "global/initializer/GlobalInitializer.h"

#include <exception>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/YieldAwaiter.h"
#include "global/account/GlobalAccount.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/database/GlobalDatabase.h"
#include "global/metadata/GlobalMetadata.h"
#include "global/player_rating/GlobalPlayerRating.h"
#include "global/records/GlobalSongRecords.h"
#include "global/runtime_settings/GlobalRuntimeSettings.h"
#include "global/settings/GlobalSettingsStore.h"
#include "utilities/i18n/I18NManager.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::GlobalManager {
namespace {

// The completion sits behind a pointer so that ResetForTesting can put a fresh source in place of
// a settled one.
struct Shared {
    std::unique_ptr<Engine::TaskCompletionSource<void>> completion =
        std::make_unique<Engine::TaskCompletionSource<void>>();
    GlobalInitializer::Services services;
};

// Built on first use, so a caller does not depend on the order in which static objects of
// different source files are initialised.
Shared& State() {
    static Shared shared;
    return shared;
}

void Step(std::string_view name) {
    Engine::Log::Info("Startup step: " + std::string(name));
}

// The chart constant of a level's difficulty in the loaded metadata, or none.
std::optional<float> ChartConstantOf(std::int32_t song_id, std::int32_t difficulty) {
    const auto& levels = GlobalMetadata::Instance().LevelMetadata().Levels;
    if (!levels)
        return std::nullopt;
    for (const auto& level : *levels) {
        // A level without difficulties is passed over rather than ending the search, and the first
        // item that matches both id and difficulty wins.
        if (level.Id != song_id || !level.Difficulties)
            continue;
        for (const auto& item : *level.Difficulties)
            if (static_cast<std::int32_t>(item.LevelDifficulty) == difficulty)
                return item.ChartConstant;
    }
    return std::nullopt;
}

}  // namespace

void GlobalInitializer::SetServices(Services services) {
    State().services = std::move(services);
}

Engine::Task<void> GlobalInitializer::Begin() {
    Engine::Task<void> completion = State().completion->GetTask();
    if (!started_) {
        // Set before the launch, so a Begin called from within a start-up step cannot start a
        // second sequence.
        started_ = true;
        RunAsync().Forget();
    }
    return completion;
}

Engine::Task<void> GlobalInitializer::WaitUntilInitialized(Engine::CancellationToken cancellation) {
    // The token is attached to this wait alone; RunAsync never sees it, so one caller giving up
    // does not stop the start-up for the others.
    co_await State().completion->GetTask().AttachCancellation(cancellation);
    // The completion may have settled by the time the token is cancelled; this check keeps a
    // cancelled caller from carrying on as if it had succeeded.
    cancellation.ThrowIfCancellationRequested();
}

// Call this only when no sequence is in flight: RunAsync looks the completion up at its end and
// would settle the new source.
void GlobalInitializer::ResetForTesting() {
    State().completion = std::make_unique<Engine::TaskCompletionSource<void>>();
    State().services = {};
    started_ = false;
    initialized_ = false;
}

Engine::Task<void> GlobalInitializer::RunAsync() {
    // Nothing owns the sequence but the process; the scheduler's shutdown ends a wait still open.
    const Engine::CancellationToken token;
    try {
        // Waiting for the next Update lets Begin return to its caller before the first service is
        // opened.
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        Step("database");
        GlobalDatabase::Instance().Open();
        // Registered right after the opening, so the database is disposed on quit even when a
        // later step fails.
        Engine::Application::Quitting().Add([] { GlobalDatabase::Instance().Dispose(); });
        Step("settings");
        GlobalSettingsStore& settings = GlobalSettingsStore::Instance();
        settings.Load();
        Step("runtime settings");
        GlobalRuntimeSettings::Apply(&settings);
        Step("account session");
        GlobalAccount::RestoreSession();
        Step("asset packages");
        // Must finish before the metadata step, which loads its assets from the main package.
        co_await GlobalAssetPackages::Instance().InitializeAsync();
        Engine::Application::Quitting().Add(&GlobalInitializer::UnloadPackagesOnQuit);

        Step("localisation, metadata, menu music and sound effects");
        const Services& services = State().services;
        co_await Engine::WhenAll(RunFrontEndServicesAsync(token),
                                 GlobalMetadata::Instance().InitializeAsync(token),
                                 RunServiceAsync(services.background_music, token),
                                 RunServiceAsync(services.sound_effects, token));

        Step("player rating");
        // Comes after the WhenAll because ChartConstantOf reads the level metadata, which throws
        // until it is loaded. The inner catch keeps a rating failure from reaching the outer one,
        // which would fail the whole start-up.
        try {
            GlobalPlayerRating::ReconcileAndRecompute(&ChartConstantOf);
        } catch (const std::exception& failure) {
            Engine::Log::Exception(failure);
        }
        Step("best records");
        GlobalSongRecords::Instance().Load();
        // Set before the completion is settled, so a waiter that resumes from it already finds
        // IsInitialized true.
        initialized_ = true;
        State().completion->TrySetResult();
    } catch (...) {
        // The started flag stays set, so a later Begin returns this same failure instead of trying
        // again.
        State().completion->TrySetException(std::current_exception());
    }
}

// An exception from the localisation or from the overlay hook leaves through this task and fails
// the start-up; the hook runs only once localisation is done.
Engine::Task<void> GlobalInitializer::RunFrontEndServicesAsync(Engine::CancellationToken token) {
    co_await Utilities::I18N::I18NManager::Instance().InitializeAsync(token);
    if (State().services.debug_overlay)
        State().services.debug_overlay();
    // Its failure is the loading screen's to report; the next scene change creates it again.
    Utilities::Loading::LoadingCanvas::EnsureCreatedAsync().Forget();
}

// The step is held by reference across the wait, so the function must outlive it; RunAsync passes
// those in State(), which must not be replaced meanwhile. An empty step finishes at once, which
// lets WhenAll take it like the others.
Engine::Task<void> GlobalInitializer::RunServiceAsync(
    const std::function<Engine::Task<void>(Engine::CancellationToken)>& step,
    Engine::CancellationToken token) {
    if (step)
        co_await step(token);
}

// The quit callback returns nothing that could be awaited, so the unload is only started here.
void GlobalInitializer::UnloadPackagesOnQuit() {
    GlobalAssetPackages::Instance().UnloadAllAsync().Forget();
}

}  // namespace Lumivane::GlobalManager

/*
 * Runs start-up as a single coroutine, launched from Start and not awaited, so its outcome is left
 * in the two flags and the log. Each step begins after the one before it has returned, and an
 * exception in one skips those after it. The settings store is handed to the runtime settings
 * right after its own load, so the two cannot change places.
 */
#include "LaunchServices.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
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

namespace Lumivane::App {

void LaunchServices::Start() {
    RunAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> LaunchServices::RunAsync(Engine::CancellationToken token) {
    try {
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        GlobalManager::GlobalDatabase& database = GlobalManager::GlobalDatabase::Instance();
        database.Open();
        // Registered once Open has returned, so a run whose database failed to open does not get
        // this handler. The lambda captures nothing and so does not depend on this component still
        // being alive at quit.
        Engine::Application::Quitting().Add([] {
            GlobalManager::GlobalAssetPackages::Instance().UnloadAllAsync().Forget();
            GlobalManager::GlobalDatabase::Instance().Dispose();
        });
        GlobalManager::GlobalSettingsStore& settings = GlobalManager::GlobalSettingsStore::Instance();
        settings.Load();
        GlobalManager::GlobalRuntimeSettings::Apply(&settings);
        GlobalManager::GlobalAccount::RestoreSession();
        co_await GlobalManager::GlobalAssetPackages::Instance().InitializeAsync();
        co_await Engine::WhenAll(Utilities::I18N::I18NManager::Instance().InitializeAsync(token),
                                 GlobalManager::GlobalMetadata::Instance().InitializeAsync(token));
        GlobalManager::GlobalPlayerRating::Recompute();
        GlobalManager::GlobalSongRecords::Instance().Load();
        Engine::Log::Info("Services started; language '" +
                          Utilities::I18N::I18NManager::Instance().Language() + "'.");
        // Reached when no step threw. A cancelled flow sets neither flag, so both false means not
        // finished or cancelled, not failed.
        done_ = true;
    } catch (const Engine::OperationCanceledException&) {
    } catch (const std::exception& failure) {
        failed_ = true;
        Engine::Log::Exception(failure, this);
        Engine::Log::Error("Startup failed. The game will remain on the boot scene.", this);
    }
}

}  // namespace Lumivane::App

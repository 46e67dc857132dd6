/*
 * Turns a tutorial request into an ordinary gameplay load: the tutorial's metadata and a return
 * scene become the session's selection, and the loading screen then loads the play from that
 * selection. The settled flag is a setting read as an integer with default 0, so a store that has
 * no value yet counts as not settled.
 */
#include "scenes/game_flow/tutorial/TutorialLauncher.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "global/metadata/GlobalMetadata.h"
#include "global/settings/GlobalSettingsStore.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/game_flow/SongSelection.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Scenes::GameFlow {

using GlobalManager::GlobalSettingsStore;
using Utilities::Loading::LoadingCanvas;

std::string TutorialLauncher::GetReturnScene() {
    if (Engine::SceneManager::GetActiveScene().Name() == SceneNames::SongSelectScene)
        return std::string(SceneNames::SongSelectScene);
    return std::string(SceneNames::MainScene);
}

bool TutorialLauncher::StartTutorial(std::string return_scene) {
    if (LoadingCanvas::IsTransitioning())
        return false;
    using TutorialMetadataRoot = SongSelection::TutorialMetadataRoot;
    // The selection goes into the session before the load starts, because the load below reads it
    // back from there.
    GameplaySession::Select(
        SongSelection::FromTutorial(std::make_shared<const TutorialMetadataRoot>(
                                        GlobalManager::GlobalMetadata::Instance().TutorialMetadata()),
                                    std::move(return_scene)));
    // The loading screen reports a failed change itself and rolls it back.
    LoadingCanvas::LoadGameplayAsync(GameplaySession::Selection()).Forget();
    return true;
}

bool TutorialLauncher::IsTutorialSettled() {
    return GlobalSettingsStore::Instance().GetInt(GlobalSettingsStore::SettingsPrefs::TutorialSettled, 0) !=
           0;
}

void TutorialLauncher::MarkTutorialSettled() {
    // A std::exception from the store ends here, so TutorialPrompt::OnCancel still returns true
    // and the dialog can close.
    try {
        if (!GlobalSettingsStore::Instance().Set(GlobalSettingsStore::SettingsPrefs::TutorialSettled, "1"))
            Engine::Log::Warning("The tutorial state could not be saved.");
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

}  // namespace Lumivane::Scenes::GameFlow

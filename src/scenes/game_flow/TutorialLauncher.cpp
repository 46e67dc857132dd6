/*
 * Guards the start of a tutorial play behind the injected scene flow, and reads and writes the
 * settled flag in the global settings store.
 */
#include "scenes/game_flow/TutorialLauncher.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "global/settings/GlobalSettingsStore.h"

namespace Lumivane::Scenes::GameFlow {

using GlobalManager::GlobalSettingsStore;

std::string TutorialLauncher::GetReturnScene() {
    return std::string(Engine::SceneManager::GetActiveScene().Name() == kSongSelectScene ? kSongSelectScene
                                                                                         : kMainScene);
}

bool TutorialLauncher::StartTutorial(std::string return_scene) {
    // The missing-function test also covers the time before SetSceneFlow, when calling the empty
    // function would throw.
    if (IsTransitioning() || !flow_.start_tutorial_play)
        return false;
    flow_.start_tutorial_play(std::move(return_scene));
    return true;
}

bool TutorialLauncher::IsTutorialSettled() {
    return GlobalSettingsStore::Instance().GetInt(GlobalSettingsStore::SettingsPrefs::TutorialSettled, 0) !=
           0;
}

// Standard exceptions stop here, because callers mark the flag in the middle of starting or
// leaving a play, which a failed write must not break.
void TutorialLauncher::MarkTutorialSettled() {
    try {
        if (!GlobalSettingsStore::Instance().Set(GlobalSettingsStore::SettingsPrefs::TutorialSettled, "1"))
            Engine::Log::Warning("The tutorial state could not be saved.");
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

}  // namespace Lumivane::Scenes::GameFlow

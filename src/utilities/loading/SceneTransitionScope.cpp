/*
 * Tells the scene a load produced from scenes that were there before, even when they share its
 * name. Begin takes the snapshot and must come first; the scene then arrives through OnSceneLoaded
 * or is searched with FindLoadedTarget, and RestoreEventSystems ends the change.
 */
#include "utilities/loading/SceneTransitionScope.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"

namespace Lumivane::Utilities::Loading {

void SceneTransitionScope::Begin(std::string_view scene_location) {
    scenes_loaded_before_.clear();
    for (std::size_t i = 0; i < Engine::SceneManager::SceneCount(); ++i)
        scenes_loaded_before_.push_back(Engine::SceneManager::GetSceneAt(i));
    // A location such as "scenes/Stage.scene" gives "Stage", the form compared with Scene::Name.
    target_name_ = std::filesystem::path(scene_location).stem().string();
    loaded_scene_ = {};
    event_systems_switched_off_.clear();
}

void SceneTransitionScope::OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode) {
    if (mode == Engine::LoadSceneMode::Additive && scene.Name() == target_name_)
        AdoptLoadedScene(scene);
}

void SceneTransitionScope::AdoptLoadedScene(Engine::Scene scene) {
    loaded_scene_ = scene;
    // A scene that is not loaded yet is only remembered; call again once it is loaded to activate
    // it.
    if (!scene.IsLoaded())
        return;
    if (Engine::SceneManager::GetActiveScene() != scene)
        Engine::SceneManager::SetActiveScene(scene);
    for (Engine::GameObject* root : scene.GetRootGameObjects()) {
        for (Engine::EventSystem* system : root->GetComponentsInChildren<Engine::EventSystem>(true)) {
            // Systems already off are not recorded, so restoring cannot switch on one that was
            // meant to stay off.
            if (!system->Enabled())
                continue;
            event_systems_switched_off_.emplace_back(system);
            system->SetEnabled(false);
        }
    }
}

Engine::Scene SceneTransitionScope::FindLoadedTarget() const {
    for (std::size_t i = 0; i < Engine::SceneManager::SceneCount(); ++i) {
        const Engine::Scene scene = Engine::SceneManager::GetSceneAt(i);
        if (scene.Name() == target_name_ &&
            std::find(scenes_loaded_before_.begin(), scenes_loaded_before_.end(), scene) ==
                scenes_loaded_before_.end())
            return scene;
    }
    return {};
}

void SceneTransitionScope::RestoreEventSystems() {
    // The list is kept, so a second call enables the same systems again; Begin empties it.
    for (const Engine::WeakHandle<Engine::EventSystem>& handle : event_systems_switched_off_)
        if (Engine::EventSystem* system = handle.Get())
            system->SetEnabled(true);
}

}  // namespace Lumivane::Utilities::Loading

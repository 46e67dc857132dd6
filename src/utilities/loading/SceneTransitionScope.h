#pragma once

// What one scene change of the loading screen keeps about the scenes: every scene loaded when it
// began, the target's name, the scene the load produced and the event systems of that scene that
// the change switched off while the overlay covers it. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/EventSystem.h"

namespace Lumivane::Utilities::Loading {

class SceneTransitionScope {
  public:
    // Records the loaded scenes and the target name (the location's file name without extension).
    void Begin(std::string_view scene_location);

    // The scene-loaded notification: adopts an additive load of the target.
    void OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode);
    // Remembers the scene; once loaded makes it active and switches its enabled event systems off.
    void AdoptLoadedScene(Engine::Scene scene);
    // The first loaded scene of the target's name that was not loaded before; else invalid.
    Engine::Scene FindLoadedTarget() const;
    // Switches back on every event system this change switched off that still exists.
    void RestoreEventSystems();

    const std::vector<Engine::Scene>& ScenesLoadedBefore() const { return scenes_loaded_before_; }
    const std::string& TargetName() const { return target_name_; }
    Engine::Scene LoadedScene() const { return loaded_scene_; }
    void SetLoadedScene(Engine::Scene scene) { loaded_scene_ = scene; }

  private:
    std::vector<Engine::Scene> scenes_loaded_before_;
    std::string target_name_;
    Engine::Scene loaded_scene_;
    std::vector<Engine::WeakHandle<Engine::EventSystem>> event_systems_switched_off_;
};

}  // namespace Lumivane::Utilities::Loading

#pragma once

// The gameplay scene's data, built by code: the "Gameplay Services" object with the eleven
// gameplay services, their registry and the gameplay manager; the gameplay camera that the camera
// service places; the root under which the notes live; the HUD canvas "Gameplay Canvas" with the
// pause menu and the clear banner made from their templates and handed to the manager; the
// tutorial's canvas and director (TutorialSceneData), handed to the manager too. Nothing is
// loaded into it: a play is started by whoever finds the manager (GameplayManager::Instance).
// Main thread only.

#include <string_view>

#include "scenes/gameplay_scene/GameplaySceneOptions.h"

namespace Lumivane::Scenes::GameplayScene {

class GameplaySceneBuilder {
  public:
    // The scene's location; its name is "Gameplay".
    static constexpr std::string_view kLocation = "Scenes/Gameplay.scene";
    static constexpr std::string_view kServicesName = "Gameplay Services";
    static constexpr std::string_view kCameraName = "Gameplay Camera";
    static constexpr std::string_view kNotesName = "Notes";
    static constexpr std::string_view kCanvasName = "Gameplay Canvas";

    // Registers the scene, built with the options; the pause menu and clear banner templates must be
    // registered as well.
    static void Register(GameplaySceneOptions options = {});
    // Creates the scene's objects in the scene being built.
    static void Build(const GameplaySceneOptions& options = {});
};

}  // namespace Lumivane::Scenes::GameplayScene

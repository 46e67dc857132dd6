#pragma once

// Builds "Main Scene" from code: the background video from the streaming assets, the character
// portrait with its name, description and the change and hide buttons, the profile widget with
// its ring decoration, the songs button, and the controller that ties them together.
// Main thread only.

namespace Lumivane::Scenes::MainScene {

class MainSceneBuilder {
  public:
    // The background clip among the streaming assets.
    static constexpr const char* kBackgroundVideo = "menu-background.mp4";

    // Registers the scene's builder with the engine.
    static void Register();
    static void Build();
};

}  // namespace Lumivane::Scenes::MainScene

#pragma once

// Builds "Song Select Scene" from code: the difficulty toggles, the card carousel, the selected
// song's details, the navigation buttons, the preview player, the sort panel and the controller
// that ties them together. Main thread only.

namespace Lumivane::Scenes::SongSelectScene {

class SongSelectSceneBuilder {
  public:
    // Registers the scene's builder with the engine.
    static void Register();
    static void Build();
};

}  // namespace Lumivane::Scenes::SongSelectScene

#pragma once

// The note data of the gameplay scene. Populate makes, once per process, the note shaders, their
// materials, the note atlas (loaded from the main package, where the build draws it) and the six
// pooled note templates (lane tap, track judge line, track tap, catch, hook node view, slide node
// view); then, in the scene being built, the six pool parents under notes_root, the hook and slide
// body builders and the bar and sync line builders, and it fills every scene-data field of the
// render service. Main thread only.

namespace Engine {
class Transform;
}

namespace Lumivane::Gameplay::Render {
class RenderService;
}

namespace Lumivane::Scenes::GameplayScene {

class NoteSceneData {
  public:
    // Throws InvalidDataException when the note atlas cannot be loaded.
    static void Populate(Gameplay::Render::RenderService& service, Engine::Transform& notes_root);
};

}  // namespace Lumivane::Scenes::GameplayScene

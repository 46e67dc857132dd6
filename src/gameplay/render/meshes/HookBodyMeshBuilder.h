#pragma once

// The hook bodies of the frame: the hook segments shown by the note visuals register here, and the
// long-note batch asks it to write each one's top face and sides into the merged mesh from its
// draw record. A scene component with editor-set sprites and sizes. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {
class Sprite;
}

namespace Lumivane::Gameplay::Notes {
class HookNote;
}

namespace Lumivane::Gameplay::Render {

class MergedMeshWriter;
class NoteAtlasCache;

class HookBodyMeshBuilder final : public Engine::Component {
  public:
    float thickness = 0.05f;
    Engine::WeakHandle<Engine::Sprite> bodySprite;
    Engine::WeakHandle<Engine::Sprite> lineSprite;
    float bodyWorldWidth = 2.5f;
    float lineWorldWidth = 1.0f;

    void Register(Notes::HookNote& hook);
    void Unregister(Notes::HookNote& hook);
    int RegisteredCount() const { return static_cast<int>(hooks_.size()); }
    // Writes every registered body; world_to_local is the batch object's.
    void Emit(MergedMeshWriter& writer, NoteAtlasCache& atlas, const Engine::Matrix4x4& world_to_local);

  private:
    std::vector<Notes::HookNote*> hooks_;  // Owned by the chart's hook chains.
};

}  // namespace Lumivane::Gameplay::Render

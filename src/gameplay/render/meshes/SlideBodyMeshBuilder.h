#pragma once

// The slide bodies of the frame: the slide segments shown by the note visuals register here, and
// the long-note batch asks it to write each one's polyline rows that lie in the depth window, with
// side strips and end caps, into the merged mesh. Rows outside the window get no vertices and a
// cap is written only on a row that was. A scene component with editor-set textures. Main thread
// only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {
class Sprite;
}

namespace Lumivane::Gameplay::Notes {
class SlideNote;
}

namespace Lumivane::Gameplay::Render {

class MergedMeshWriter;
class NoteAtlasCache;

class SlideBodyMeshBuilder final : public Engine::Component {
  public:
    // NOLINTBEGIN(readability-identifier-naming): the depth limits' given names.
    static constexpr float MinDepth = -20.0f;
    static constexpr float MaxDepth = 95.0f;
    // NOLINTEND(readability-identifier-naming)

    float thickness = 0.05f;
    Engine::WeakHandle<Engine::Sprite> bodyTexture;
    Engine::WeakHandle<Engine::Sprite> lineTexture;

    void Register(Notes::SlideNote& slide);
    void Unregister(Notes::SlideNote& slide);
    int RegisteredCount() const { return static_cast<int>(slides_.size()); }
    void Emit(MergedMeshWriter& writer, NoteAtlasCache& atlas, const Engine::Matrix4x4& world_to_local);

  private:
    void EmitSlide(MergedMeshWriter& writer,
                   const Notes::SlideNote& slide,
                   const Engine::Matrix4x4& world_to_local);

    std::vector<Notes::SlideNote*> slides_;  // Owned by the chart's slide chains.
    // Per row of the current slide: index of its first body vertex, or -1 when not written.
    std::vector<int> rows_;
};

}  // namespace Lumivane::Gameplay::Render

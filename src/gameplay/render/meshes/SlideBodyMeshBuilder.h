#pragma once

// The slide bodies of the frame: the slide segments shown by the note visuals register here, and
// the long-note batch asks it to write each one's polyline rows that lie in the depth window, with
// side strips and end caps, into the merged mesh. Rows outside the window get no vertices and a
// cap is written only on a row that was. The slides are counted first, so each writes its own part
// of one block, on the writer's worker threads. A scene component with editor-set textures. Main
// thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix4x4.h"
#include "gameplay/render/meshes/MergedMeshWriter.h"

namespace Engine {
class Sprite;
}

namespace Lumivane::Gameplay::Notes {
class SlideNote;
}

namespace Lumivane::Gameplay::Render {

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
    // A slide's share of the frame's block: its transform and its rows in the row arrays.
    struct alignas(64) SlidePlan {
        const Notes::SlideNote* slide = nullptr;
        Engine::Matrix4x4 l;
        int first_row = 0;
        int row_count = 0;
        // The side walls' offset, and whether it is long enough to write them; the direction across
        // for rows whose edge points meet, and the vertex colour.
        Engine::Vector3 up;
        bool sides = false;
        Engine::Vector3 right_axis;
        Engine::Vector4 color;
        // What the slide writes (its rows and pairs in the window) and where it starts in the block.
        int vertex_count = 0;
        int pairs = 0;
        int side_count = 0;
        int first_vertex = 0;
        int first_body = 0;
        int first_side = 0;
        // The first and last written row (the window meets a run of rows), -1 when none is.
        int first_written = -1;
        int last_written = -1;
    };
    static constexpr int kRowsPerRun = 64;
    // A run of a slide's rows that one thread writes, with the bounds of what it wrote.
    struct alignas(64) RowRun {
        int plan = 0;
        int begin = 0;
        int end = 0;
        MergedMeshWriter::BoundsBox bounds;
    };

    // Marks the slide's rows in the window and gives each written row and pair its place among
    // the slide's own vertices and body indices.
    void PlanSlide(SlidePlan& plan, const Engine::Matrix4x4& world_to_local);
    void EmitRows(RowRun& run, const MergedMeshWriter& writer, const MergedMeshWriter::Block& block) const;

    std::vector<Notes::SlideNote*> slides_;  // Owned by the chart's slide chains.
    std::vector<SlidePlan> plans_;
    std::vector<RowRun> runs_;
    // Per row of every slide: its first vertex among the slide's (-1 when not written), its
    // pair's first body index among the slide's (-1 when the pair is outside the window), and the
    // local depth of its left point.
    std::vector<int> rows_;
    std::vector<int> pairs_;
    std::vector<float> depths_;
};

}  // namespace Lumivane::Gameplay::Render

#pragma once

// Sync lines: joins the notes of each run that must be hit together (built once per chart) with a
// line between world-x neighbours that are not on the same track, cyan at taps and gold at other
// ends, faded by depth and cut at the judge line. Written once per frame after all updates from
// the positions of the notes' views. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "gameplay/render/geometry/SyncLineRuns.h"
#include "gameplay/render/lines/LineMeshBuilder.h"
#include "gameplay/services/ISyncLines.h"

namespace Lumivane::Gameplay::Chart {
class GroupRuntime;
}

namespace Lumivane::Gameplay::Render {

class SyncLineMeshBuilder final : public LineMeshBuilder, public ISyncLines {
  public:
    using Groups = ISyncLines::Groups;
    // The world position of a note's view; false when it has none.
    using ViewPosition = std::function<bool(const Notes::VisualObject&, Engine::Vector3&)>;

    void SetViewPosition(ViewPosition view_position) { view_position_ = std::move(view_position); }
    void BuildRuns(const Groups& groups) override;
    void Clear() override;
    bool IsShown() const override { return Enabled(); }
    void SetShown(bool shown) override { SetEnabled(shown); }
    const SyncLineRuns& Runs() const { return runs_; }
    void Write();

  protected:
    std::vector<MaterialSpec> CreateMaterials() const override;
    void LateUpdate() override { Write(); }

  private:
    struct Placed {
        Engine::Vector3 position;
        const SyncLineRuns::Member* member;
    };

    SyncLineRuns runs_;
    ViewPosition view_position_;
    std::vector<Placed> scratch_;
};

}  // namespace Lumivane::Gameplay::Render

/*
 * Collects the notes that may be joined, has them grouped into runs, and turns each run's visible
 * members into coloured segments every frame. BuildRuns fills the runs, and Write reads them
 * through the position callback and hands segments to the base class between BeginWrite and
 * EndWrite. The scratch list points into the runs' members, so it is emptied before each run is
 * read.
 */
#include "gameplay/render/lines/SyncLineMeshBuilder.h"

#include <algorithm>

#include "engine/base/Mathf.h"
#include "engine/math/Color32.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/runtime/GameplayConstants.h"

namespace Lumivane::Gameplay::Render {

using Engine::Vector3;

// A single material means a single submesh, which is why Write passes 0 to AddLine.
std::vector<LineMeshBuilder::MaterialSpec> SyncLineMeshBuilder::CreateMaterials() const {
    return {{"Sync Lines", 3100, 4.0f, 0.8f, ""}};
}

void SyncLineMeshBuilder::BuildRuns(const Groups& groups) {
    std::vector<SyncLineRuns::Member> candidates;
    for (const auto& group : groups) {
        // A group must be both judged and displayed for its notes to take part.
        if (!group->Settings().judged || !group->Settings().displayed) {
            continue;
        }
        // Lane taps enter with a null track, which Write reads as not being on a track; the last
        // field picks the end colour.
        for (Notes::LaneTapNote* tap : group->LaneTaps())
            candidates.push_back({tap, tap->Time(), nullptr, true});
        for (Notes::TrackTapNote* tap : group->TrackTaps())
            candidates.push_back({tap, tap->Time(), tap->Track(), true});
        for (Notes::CatchNote* c : group->Catches())
            candidates.push_back({c, c->Time(), c->Track(), false});
        for (Notes::SlideNote* slide : group->Slides()) {
            // A slide that continues a chain adds nothing; the first one is represented by its
            // start node alone.
            if (slide->IsFirstOfChain() && slide->StartNode() != nullptr) {
                Notes::SlideNode* node = slide->StartNode();
                candidates.push_back({node, node->Time(), node->Track(), false});
            }
        }
    }
    runs_.Build(std::move(candidates));
    scratch_.reserve(runs_.Members().size());
}

void SyncLineMeshBuilder::Clear() {
    runs_.Clear();
    LineMeshBuilder::Clear();
}

// Without a position callback it returns before BeginWrite, leaving the mesh as it was.
void SyncLineMeshBuilder::Write() {
    if (!view_position_ || !BeginWrite()) {
        return;
    }
    const auto end_color = [](const SyncLineRuns::Member& member) {
        return member.tap ? Runtime::GameplayConstants::CyanColor : Runtime::GameplayConstants::GoldColor;
    };
    for (const SyncLineRuns::Run& run : runs_.Runs()) {
        scratch_.clear();
        bool on_track = false;
        for (const SyncLineRuns::Member& member : runs_.RunMembers(run)) {
            Vector3 position;
            if (member.object->IsVisible() && view_position_(*member.object, position)) {
                scratch_.push_back({position, &member});
                on_track = on_track || member.track != nullptr;
            }
        }
        // A line needs two placed notes and at least one on a track, so a run showing only lane
        // taps draws nothing.
        if (scratch_.size() < 2 || !on_track) {
            continue;
        }
        // Sorting by x means only neighbours are joined: n placed notes give at most n - 1
        // segments.
        std::sort(scratch_.begin(), scratch_.end(),
                  [](const Placed& a, const Placed& b) { return a.position.x < b.position.x; });
        for (std::size_t k = 0; k + 1 < scratch_.size(); ++k) {
            const Placed& a = scratch_[k];
            const Placed& b = scratch_[k + 1];
            // Null tracks do not count as equal, so two neighbouring lane taps are still joined
            // when another member of the run is on a track.
            if (a.member->track != nullptr && a.member->track == b.member->track) {
                continue;
            }
            Vector3 pa = a.position;
            Vector3 pb = b.position;
            Engine::Color ca = end_color(*a.member);
            Engine::Color cb = end_color(*b.member);
            ca.a = Fade(pa.z);
            cb.a = Fade(pb.z);
            // One visible end is enough to keep a segment. Ends closer than 0.0001 units are
            // dropped, as they give the line no usable direction; the test compares squares, hence
            // 1e-8.
            if ((ca.a <= 0.0f && cb.a <= 0.0f) || (pa - pb).SqrMagnitude() < 1e-8f) {
                continue;
            }
            // An end behind the judge line moves along the line to depth 0, its colour with it.
            const auto cut = [](Vector3& p, Engine::Color& c, Vector3 other, Engine::Color other_color) {
                if (p.z < 0.0f && other.z > p.z) {
                    // For p at depth -2 and the other end at 6, t = 2 / 8 = 0.25. Fade gave p
                    // alpha 0, so against an other end at alpha 1 the cut end gets 0.25.
                    const float t = -p.z / (other.z - p.z);
                    p = p + (other - p) * t;
                    c = Engine::Color::Lerp(c, other_color, t);
                }
            };
            // The second cut works from the first end as it was before cutting, so the result does
            // not depend on the order of the two calls.
            const Vector3 pa0 = pa;
            const Engine::Color ca0 = ca;
            cut(pa, ca, pb, cb);
            cut(pb, cb, pa0, ca0);
            AddLine(pa, Engine::Color32::FromColor(ca), pb, Engine::Color32::FromColor(cb), 0);
        }
    }
    // Runs even if no segment was added, so that lines from the previous frame are removed.
    EndWrite();
}

}  // namespace Lumivane::Gameplay::Render

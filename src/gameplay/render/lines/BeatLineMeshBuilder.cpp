/*
 * Writes the bar lines of the floor and the tracks for one chart time. BuildBars must run first:
 * it stores the bar times and each group's scroll position at every bar, so a pass only has to
 * look up the position of the current time to turn bars into distances. bars_ and the inner lists
 * of positions_ share their index, and the outer list follows the order of the groups. Both kinds
 * of line are faded by depth, but track lines also take a contrast grey from a cache.
 */
#include "gameplay/render/lines/BeatLineMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/render/geometry/BarTimeline.h"
#include "gameplay/render/geometry/LineContrast.h"
#include "gameplay/render/geometry/TrackDepth.h"
#include "gameplay/runtime/GameplayConstants.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Render {

using Engine::Mathf;
using Engine::Vector3;
using Runtime::LaneGeometry;

// The order matches the last argument of AddLine: 0 for floor lines, 1 for track lines.
std::vector<LineMeshBuilder::MaterialSpec> BeatLineMeshBuilder::CreateMaterials() const {
    return {{"Floor Bar Lines", 3090, 1.5f, kLineAlpha, "TrackBeatLine"},
            {"Track Bar Lines", 3090, 1.5f, kLineAlpha, "SRPDefaultUnlit"}};
}

void BeatLineMeshBuilder::BuildBars(const Chart::Chart& chart, const Groups& groups) {
    bars_.clear();
    positions_.clear();
    bool any_note = false;
    int latest = 0;
    const auto note = [&](int time_ms) {
        // The first note replaces the initial 0, so a chart whose notes all lie before time 0
        // still gets the right end.
        latest = any_note ? std::max(latest, time_ms) : time_ms;
        any_note = true;
    };
    for (const auto& group : groups) {
        for (const auto* tap : group->LaneTaps())
            note(tap->Time());
        for (const auto* tap : group->TrackTaps())
            note(tap->Time());
        for (const auto* c : group->Catches())
            note(c->Time());
        for (const auto* hook : group->Hooks())
            note(hook->EndTime());
        for (const auto* slide : group->Slides())
            note(slide->EndTime());
    }
    // Bars run to the last note; a chart without notes has none.
    if (!any_note || chart.groups.empty()) {
        return;
    }
    std::vector<BarTimeline::Tempo> tempos;
    // Only the first group's events shape the bars; the other groups scroll the same bars at their
    // own positions.
    for (const auto& event : chart.groups.front()->bpm_events) {
        tempos.push_back({event->Time(), event->Bpm()});
    }
    std::vector<BarTimeline::Meter> meters;
    for (const auto& event : chart.groups.front()->beat_events) {
        meters.push_back({event->Time(), event->BeatsPerMeasure()});
    }
    // BarTimes leaves out its end time, so the extra millisecond keeps a bar that falls on the
    // last note: a bar at 4000 passes with an end of 4001.
    BarTimeline::BarTimes(tempos, meters, latest + 1, bars_);
    for (const auto& group : groups) {
        std::vector<double>& positions = positions_.emplace_back();
        positions.reserve(bars_.size());
        for (const int bar : bars_) {
            positions.push_back(group->PositionAt(bar));
        }
    }
}

// greys_ is kept, as its values depend only on the colour, the flat flag and constants, not on the
// chart.
void BeatLineMeshBuilder::Clear() {
    bars_.clear();
    positions_.clear();
    LineMeshBuilder::Clear();
}

void BeatLineMeshBuilder::UpdateAt(int time_ms, const Groups& groups) {
    // Bars exist only if BuildBars saw a note in a group, so past this check front() is valid on
    // both lists. Only the sizes are compared: the caller must pass the groups in the order
    // BuildBars got them.
    if (!Enabled() || !BeginWrite() || bars_.empty() || groups.size() != positions_.size()) {
        return;
    }
    // Floor lines do not depend on the group's displayed setting, which is tested for track lines
    // only.
    WriteFloorLines(*groups.front(), time_ms);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g]->Settings().displayed) {
            WriteTrackLines(*groups[g], g, time_ms);
        }
    }
    EndWrite();
}

void BeatLineMeshBuilder::WriteFloorLines(const Chart::GroupRuntime& group, int time_ms) {
    const double reference = group.PositionAt(time_ms);
    for (const double position : positions_.front()) {
        const float d = LaneGeometry::TimeToDistance(position - reference);
        // Skips the bar instead of ending the loop, which therefore does not rely on positions
        // rising with time.
        if (d < 0.0f || d >= TrackDepth::kFar) {
            continue;
        }
        const TrackDepthSample s = TrackDepth::Sample(d);
        // Moves the line nearer by 0.4 of the scale: at d = 50 the scale is 3 and z is 48.8. Close
        // to the judge line z can drop below 0, hence the second test.
        const float z = s.depth - 0.4f * TrackDepth::BaseScale(s);
        const float fade = Fade(z);
        if (z < 0.0f || fade <= 0.0f) {
            continue;
        }
        const Engine::Color32 color{255, 255, 255, Mathf::ChannelToByte(std::min(fade, 1.0f))};
        AddLine({-6.0f, 0.0f, z}, color, {6.0f, 0.0f, z}, color, 0);
    }
}

std::uint8_t BeatLineMeshBuilder::GreyFor(const std::array<int, 4>& color, bool flat) {
    // Packs the channels into bits 0 to 31 and the flag into bit 32: {255, 0, 0, 255} with flat
    // gives 0x1FF0000FF. The line alpha is constant, so the key leaves it out.
    const std::uint64_t key =
        static_cast<std::uint64_t>(color[0] & 0xff) | (static_cast<std::uint64_t>(color[1] & 0xff) << 8) |
        (static_cast<std::uint64_t>(color[2] & 0xff) << 16) |
        (static_cast<std::uint64_t>(color[3] & 0xff) << 24) | (flat ? 1ull << 32 : 0ull);
    const auto found = greys_.find(key);
    if (found != greys_.end()) {
        return found->second;
    }
    const Engine::Color track{color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, color[3] / 255.0f};
    const Engine::Color base = flat ? Runtime::GameplayConstants::FlatBeatLineBaseColor
                                    : Runtime::GameplayConstants::BeatLineBaseColor;
    const std::uint8_t grey = Mathf::ChannelToByte(LineContrast::Grey(track, base, kLineAlpha));
    greys_.emplace(key, grey);
    return grey;
}

void BeatLineMeshBuilder::WriteTrackLines(const Chart::GroupRuntime& group,
                                          std::size_t group_index,
                                          int time_ms) {
    const double reference = group.PositionAt(time_ms);
    const Engine::Camera* camera = Engine::Camera::Main();
    // Without a camera the height is 0, and WidthScale then returns the plain base scale.
    const Vector3 camera_position = camera != nullptr ? camera->GetTransform().Position() : Vector3::Zero();
    const std::vector<double>& positions = positions_[group_index];
    for (const Notes::Track* track : group.Tracks()) {
        if (!track->IsVisible() || !track->HasNotes() || track->Color()[3] <= 0) {
            continue;
        }
        const float radians = track->Rotation() * Mathf::kPi / 180.0f;
        const float half = track->Width() / 2.0f;
        const Vector3 across{std::cos(radians) * half, std::sin(radians) * half, 0.0f};
        // Flat means level and at floor height, each to within 0.001; it selects the base colour
        // that the contrast is measured over.
        const bool flat =
            std::fabs(std::sin(radians) * half) < 0.001f && std::fabs(track->PositionY()) < 0.001f;
        const std::uint8_t grey = GreyFor(track->Color(), flat);
        const Engine::Quaternion& turn = track->Turn();
        const Vector3 origin{track->PositionX(), track->PositionY(), 0.0f};
        // Needs bars_ in ascending order. Bars exactly on the track's start or end time are
        // included.
        for (auto bar = std::lower_bound(bars_.begin(), bars_.end(), track->Time());
             bar != bars_.end() && *bar <= track->EndTime(); ++bar) {
            const double position = positions[static_cast<std::size_t>(bar - bars_.begin())];
            const float d = LaneGeometry::TimeToDistance(position - reference);
            if (d < 0.0f || d >= TrackDepth::kFar) {
                continue;
            }
            const TrackDepthSample s = TrackDepth::Sample(d);
            Vector3 a = origin - across;
            Vector3 b = origin + across;
            // Each end gets its own depth because WidthScale depends on the position, so the line
            // can run at a slant.
            a.z = s.depth - 0.4f * TrackDepth::WidthScale(s, a, turn, camera_position);
            b.z = s.depth - 0.4f * TrackDepth::WidthScale(s, b, turn, camera_position);
            // The weaker fade serves both ends, which gives the line one alpha throughout and
            // drops it once either end has faded out.
            const float alpha = std::min(Fade(a.z), Fade(b.z));
            if (alpha <= 0.0f) {
                continue;
            }
            const Engine::Color32 color{grey, grey, grey, Mathf::ChannelToByte(std::min(alpha, 1.0f))};
            AddLine(a, color, b, color, 1);
        }
    }
}

}  // namespace Lumivane::Gameplay::Render

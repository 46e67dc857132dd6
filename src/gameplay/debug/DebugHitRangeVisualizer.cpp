#include "gameplay/debug/DebugHitRangeVisualizer.h"

#include "engine/math/Matrix4x4.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::DebugTools {
namespace {

using Runtime::LaneGeometry;
using Quad = DebugHitRangeVisualizer::Quad;

Engine::Vector2 Flat(Engine::Vector3 v) {
    return {v.x, v.y};
}

// Appends the lane's touch rectangle, or nothing when the lane lies behind the camera.
void AddLane(int lane,
             const Judgement::TouchCamera& camera,
             Engine::Vector2 hit_zone,
             std::vector<Quad>& out) {
    const Engine::Vector3 p = camera.WorldToScreenPoint(LaneGeometry::LanePosition(lane));
    if (p.z <= 0.0f)
        return;
    const int neighbour = lane == 0 ? 1 : (lane == LaneGeometry::kLaneCount - 1 ? lane - 1 : lane);
    const float neighbour_x = camera.WorldToScreenPoint(LaneGeometry::LanePosition(neighbour)).x;
    const Engine::Rect r = LaneGeometry::LaneTouchRect(lane, neighbour_x, p.x, p.y, hit_zone.x, hit_zone.y);
    out.push_back(Quad{Engine::Vector2{r.XMin(), r.YMin()}, Engine::Vector2{r.XMax(), r.YMin()},
                       Engine::Vector2{r.XMax(), r.YMax()}, Engine::Vector2{r.XMin(), r.YMax()}});
}

void AddNode(const Notes::SlideNode* node, const Judgement::TouchCamera& camera, std::vector<Quad>& out) {
    if (node != nullptr && node->IsVisible() && !node->IsJudged() && node->Track() != nullptr)
        out.push_back(DebugHitRangeVisualizer::TrackZone(*node->Track(), node->X(), node->Width(), camera));
}

}  // namespace

Quad DebugHitRangeVisualizer::TrackZone(const Notes::Track& track,
                                        float x,
                                        float w,
                                        const Judgement::TouchCamera& camera) {
    const Engine::Matrix4x4 to_world = track.LocalToWorld();
    const Notes::Track::TouchZone zone = track.TouchZoneLimits(w);
    const float c = x * track.Width();
    const float lateral = zone.lateral;
    const float depth = zone.depth;
    auto corner = [&](float across, float along) {
        return Flat(camera.WorldToScreenPoint(to_world.MultiplyPoint3x4({c + across, 0.0f, along})));
    };
    return {corner(-lateral, -depth), corner(lateral, -depth), corner(lateral, depth),
            corner(-lateral, depth)};
}

void DebugHitRangeVisualizer::CollectQuads(const IGameplayServices& services,
                                           const Judgement::TouchCamera& camera,
                                           std::vector<Quad>& out) {
    out.clear();
    IChartService* chart = services.Chart();
    if (chart == nullptr || !chart->IsLoaded())
        return;
    IAudioService* audio = services.Audio();
    const int t = audio != nullptr ? audio->ChartTime() : 0;
    IJudgementService* judgement = services.Judgement();
    const Engine::Vector2 hit_zone = judgement != nullptr ? judgement->HitZoneSize() : Engine::Vector2{};

    for (const auto& group : chart->Groups()) {
        if (!group->Settings().judged)
            continue;
        for (const Notes::TrackTapNote* tap : group->TrackTaps())
            if (tap->IsVisible() && tap->Track() != nullptr)
                out.push_back(TrackZone(*tap->Track(), tap->X(), tap->Width(), camera));
        for (const Notes::CatchNote* note : group->Catches())
            if (note->IsVisible() && note->Track() != nullptr)
                out.push_back(TrackZone(*note->Track(), note->X(), note->Width(), camera));
        for (const Notes::SlideNote* slide : group->Slides()) {
            if (!slide->IsVisible() || slide->Track() == nullptr)
                continue;
            out.push_back(TrackZone(*slide->Track(), slide->XAt(t), slide->WidthAt(t), camera));
            AddNode(slide->StartNode(), camera, out);
            AddNode(slide->EndNode(), camera, out);
        }
        for (const Notes::LaneTapNote* tap : group->LaneTaps())
            if (tap->IsVisible())
                AddLane(tap->Lane(), camera, hit_zone, out);
        for (const Notes::HookNote* hook : group->Hooks()) {
            if (hook->IsVisible() && !hook->Head().IsJudged())
                AddLane(hook->StartLane(), camera, hit_zone, out);
            const Notes::HookEnding& ending = hook->Ending();
            if (ending.IsVisible() && !ending.IsEndingJudged()) {
                AddLane(hook->StartLane(), camera, hit_zone, out);
                if (ending.Type() == Notes::HookEndingType::EndFlick && hook->EndLane() != hook->StartLane())
                    AddLane(hook->EndLane(), camera, hit_zone, out);
            }
        }
    }
}

}  // namespace Lumivane::Gameplay::DebugTools

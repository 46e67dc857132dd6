/*
 * At each repaint, gathers the touch zones of the visible notes as screen quads, builds one mesh
 * from them and draws it twice, filled and as lines. CollectQuads walks the judged groups and
 * hands track notes to TrackZone and lane notes to AddLane, both of which project world points
 * through the touch camera. Start creates the material and the mesh; Repaint reaches them through
 * weak handles and draws nothing while either is missing. The quad, vertex and index vectors are
 * members that are cleared and refilled, so their storage is reused between repaints.
 */
#include "gameplay/debug/DebugHitRangeVisualizer.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "gameplay/services/ICameraService.h"
#include "gameplay/services/Services.h"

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
    // z is the distance in front of the camera. A point behind it would still yield an x and y,
    // but mirrored ones.
    if (p.z <= 0.0f)
        return;
    // An edge lane is paired with the lane next to it on the inside. With four lanes, 0 gives 1
    // and 3 gives 2, while 1 and 2 give themselves, so there neighbour_x equals p.x.
    const int neighbour = lane == 0 ? 1 : (lane == LaneGeometry::kLaneCount - 1 ? lane - 1 : lane);
    const float neighbour_x = camera.WorldToScreenPoint(LaneGeometry::LanePosition(neighbour)).x;
    const Engine::Rect r = LaneGeometry::LaneTouchRect(lane, neighbour_x, p.x, p.y, hit_zone.x, hit_zone.y);
    // The corners run round the rectangle from its minimum corner. The index patterns in Repaint
    // need this order; a crossed order would draw a bow tie.
    out.push_back(Quad{Engine::Vector2{r.XMin(), r.YMin()}, Engine::Vector2{r.XMax(), r.YMin()},
                       Engine::Vector2{r.XMax(), r.YMax()}, Engine::Vector2{r.XMin(), r.YMax()}});
}

void AddNode(const Notes::SlideNode* node, const Judgement::TouchCamera& camera, std::vector<Quad>& out) {
    // A node brings its own track, position and width, not those of the slide it belongs to. One
    // that is absent, hidden, already judged or without a track adds nothing.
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
    // x is a fraction of the track's width, so x 0.5 on a track 4 wide puts the centre at 2; with
    // a lateral limit of 1 the zone then spans 1 to 3.
    const float c = x * track.Width();
    const float lateral = zone.lateral;
    const float depth = zone.depth;
    // Offsets are applied in the track's local space and each corner is projected by itself, so
    // the zone follows the track's transform and perspective can make it a trapezoid.
    auto corner = [&](float across, float along) {
        return Flat(camera.WorldToScreenPoint(to_world.MultiplyPoint3x4({c + across, 0.0f, along})));
    };
    return {corner(-lateral, -depth), corner(lateral, -depth), corner(lateral, depth),
            corner(-lateral, depth)};
}

void DebugHitRangeVisualizer::CollectQuads(const IGameplayServices& services,
                                           const Judgement::TouchCamera& camera,
                                           std::vector<Quad>& out) {
    // Cleared before the chart is checked, so zones of an earlier frame do not outlive an unloaded
    // chart.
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
            // The body's zone follows the slide at chart time t, while the two nodes below keep
            // their own places. One slide can therefore add up to three quads.
            out.push_back(TrackZone(*slide->Track(), slide->XAt(t), slide->WidthAt(t), camera));
            AddNode(slide->StartNode(), camera, out);
            AddNode(slide->EndNode(), camera, out);
        }
        for (const Notes::LaneTapNote* tap : group->LaneTaps())
            if (tap->IsVisible())
                AddLane(tap->Lane(), camera, hit_zone, out);
        for (const Notes::HookNote* hook : group->Hooks()) {
            // Head and ending are tested apart, since the ending can still be open after the head
            // has been judged.
            if (hook->IsVisible() && !hook->Head().IsJudged())
                AddLane(hook->StartLane(), camera, hit_zone, out);
            const Notes::HookEnding& ending = hook->Ending();
            if (ending.IsVisible() && !ending.IsEndingJudged()) {
                AddLane(hook->StartLane(), camera, hit_zone, out);
                // A flick ending that leads to another lane shows that lane too. When both lanes
                // are the same, the quad just added already covers it.
                if (ending.Type() == Notes::HookEndingType::EndFlick && hook->EndLane() != hook->StartLane())
                    AddLane(hook->EndLane(), camera, hit_zone, out);
            }
        }
    }
}

void DebugHitRangeVisualizer::Start() {
    Engine::Material& material =
        Engine::Material::Create(Engine::Shader::Find("Hidden/Internal-Colored"), "Hit Range Material");
    // Without culling a quad shows whichever way its corners wind, and without depth writes the
    // overlay leaves the depth buffer as it was.
    material.SetFloat("_Cull", 0.0f);
    material.SetFloat("_ZWrite", 0.0f);
    material.SetFloat("_ZTest", 0.0f);
    material_ = &material;
    Engine::Mesh& mesh = Engine::Mesh::Create("Hit Range Quads");
    // The buffers are rewritten at every repaint that has quads to show.
    mesh.MarkDynamic();
    mesh_ = &mesh;
}

void DebugHitRangeVisualizer::OnEnable() {
    // The handler captures this, so the id must be kept: OnDisable needs it to remove the handler
    // before the component goes away.
    repaint_id_ = Engine::RenderPipeline::Default().Repaint.Add([this] { Repaint(); });
}

void DebugHitRangeVisualizer::OnDisable() {
    Engine::RenderPipeline::Default().Repaint.Remove(repaint_id_);
    repaint_id_ = 0;
}

void DebugHitRangeVisualizer::OnDestroy() {
    // Start made both objects for this component alone. The handles give null if Start never ran
    // or the object is already gone.
    if (Engine::Material* material = material_.Get())
        Engine::Object::DestroyImmediate(*material);
    if (Engine::Mesh* mesh = mesh_.Get())
        Engine::Object::DestroyImmediate(*mesh);
}

void DebugHitRangeVisualizer::Repaint() {
    IGameplayServices* services = Services::Instance();
    ICameraService* camera_service = services != nullptr ? services->Camera() : nullptr;
    Engine::Camera* camera = camera_service != nullptr ? camera_service->Camera() : nullptr;
    Engine::Material* material = material_.Get();
    Engine::Mesh* mesh = mesh_.Get();
    if (camera == nullptr || material == nullptr || mesh == nullptr)
        return;
    // Dereferencing services is valid here, because camera can only be non-null when services was.
    CollectQuads(*services, Judgement::TouchCamera::Of(*camera), quads_);
    if (quads_.empty())
        return;

    // Fill vertices first, then the same corners again in the outline colour; the fill submesh
    // is two triangles per quad, the outline submesh four lines.
    vertices_.clear();
    indices_.clear();
    const Engine::Color32 fill = Engine::Color32::FromColor(kFill);
    const Engine::Color32 outline = Engine::Color32::FromColor(kOutline);
    // Colour is stored per vertex, so each corner appears twice. With two quads, vertices 0 to 7
    // are the fill and 8 to 15 the outline.
    for (const Engine::Color32 color : {fill, outline})
        for (const Quad& quad : quads_)
            for (const Engine::Vector2& corner : quad)
                vertices_.push_back({{corner.x, corner.y, 0.0f}, color});
    const auto outline_start = static_cast<std::uint32_t>(4 * quads_.size());
    for (std::uint32_t q = 0; q < quads_.size(); ++q)
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices_.push_back(4 * q + k);
    // Read between the two loops, so it counts the fill indices only. Two quads give 12 here and
    // 28 in the end, which leaves 16 for the lines.
    const auto fill_count = static_cast<int>(indices_.size());
    for (std::uint32_t q = 0; q < quads_.size(); ++q)
        for (std::uint32_t k : {0u, 1u, 1u, 2u, 2u, 3u, 3u, 0u})
            indices_.push_back(outline_start + 4 * q + k);
    // Must match Vertex field by field: three floats, then four colour bytes. Reordering the
    // struct means changing this as well.
    static const Engine::VertexLayout layout{
        {Engine::VertexAttribute::Position, Engine::VertexAttributeFormat::Float32, 3},
        {Engine::VertexAttribute::Color, Engine::VertexAttributeFormat::UNorm8, 4}};
    const auto vertex_count = static_cast<int>(vertices_.size());
    const auto index_count = static_cast<int>(indices_.size());
    mesh->SetVertexBufferParams(vertex_count, layout);
    mesh->SetVertexBufferData(std::span<const Vertex>(vertices_), 0, 0, vertex_count);
    mesh->SetIndexBufferParams(index_count);
    mesh->SetIndexBufferData(indices_, 0, 0, index_count);
    mesh->SetSubMeshCount(2);
    mesh->SetSubMesh(0, {0, fill_count});
    mesh->SetSubMesh(1, {fill_count, index_count - fill_count, Engine::MeshTopology::Lines});

    // Pixels of the screen, origin bottom left, to clip space.
    const Engine::Matrix4x4 pixels =
        Engine::Matrix4x4::Translate({-1.0f, -1.0f, 0.0f}) *
        Engine::Matrix4x4::Scale({2.0f / static_cast<float>(Engine::Screen::Width()),
                                  2.0f / static_cast<float>(Engine::Screen::Height()), 1.0f});
    // The matrix scales first and shifts second: on a screen 1920 wide, x 0 lands at -1, 960 at 0
    // and 1920 at 1. The fill is drawn before the outline so the lines stay on top.
    Engine::Graphics::DrawMeshNow(*mesh, 0, *material, 0, pixels);
    Engine::Graphics::DrawMeshNow(*mesh, 1, *material, 0, pixels);
}

}  // namespace Lumivane::Gameplay::DebugTools

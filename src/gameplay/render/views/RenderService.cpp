/*
 * Places the views of notes and tracks for a given play position. The Display overloads turn the
 * distance between an object's position and a reference into a depth, then place a pooled view,
 * fill the draw record of a batched object, or despawn it. Pooled views are found through a slot
 * number held by the object that indexes views_; tracks, hook bodies and slide bodies are
 * registered with mesh builders and have no such slot. Start creates the pools that Spawn uses, so
 * it must run before Display. A track should be displayed before its notes, which read its
 * visibility and drawn origin.
 */
#include "gameplay/render/views/RenderService.h"

#include <algorithm>
#include <cfloat>

#include "engine/base/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/HookChainState.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/render/geometry/NoteDisplay.h"
#include "gameplay/render/geometry/TrackDepth.h"
#include "gameplay/render/meshes/HookBodyMeshBuilder.h"
#include "gameplay/render/meshes/LongNoteMeshBuilder.h"
#include "gameplay/render/meshes/SlideBodyMeshBuilder.h"
#include "gameplay/render/meshes/TrackMeshBuilder.h"
#include "gameplay/render/views/HookNodeView.h"
#include "gameplay/render/views/SlideNodeView.h"
#include "gameplay/runtime/GameplayConstants.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Render {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;
using Notes::HookHighlightState;
using Runtime::LaneGeometry;

namespace {

constexpr float kCatchWidth = 5.65f;
constexpr float kTrackTapWidth = 2.56f;
constexpr float kMidNodeWidth = 2.84f;
constexpr float kTipNodeWidth = 2.57f;

// Depth depends only on position minus reference, so passing another reference, as done for missed
// notes, moves an object without touching its own position.
TrackDepthSample SampleAt(double position, double reference) {
    return TrackDepth::Sample(LaneGeometry::TimeToDistance(position - reference));
}

// The track's drawn origin while it is shown, else its TRACK position.
Vector3 TrackOrigin(const Notes::Track& track) {
    if (track.IsVisible()) {
        return {track.Draw().origin.x, track.Draw().origin.y, 0.0f};
    }
    return {track.PositionX(), track.PositionY(), 0.0f};
}

Vector3 PlacedPoint(const Notes::Track& track, float x, float depth) {
    // x is in track widths and turns with the track: origin (1, 0), width 4 and x 0.5 without a
    // turn give (3, 0). Depth is written afterwards, so the turn cannot change it.
    Vector3 point = TrackOrigin(track) + track.Turn() * Vector3{x * track.Width(), 0.0f, 0.0f};
    point.z = depth;
    return point;
}

}  // namespace

RenderService::RenderService() = default;
RenderService::~RenderService() = default;

// The materials, the two body builders and the templates are dereferenced here, so they must be
// assigned before Start; syncLines may be absent. The batches' objects are created here and
// destroyed in OnDestroy.
void RenderService::Start() {
    tracks_ = &Render::TrackMeshBuilder::Create(trackSprite.Get(), trackLayer, trackParent.Get(),
                                                *trackMaterial.Get());
    long_notes_ = &Render::LongNoteMeshBuilder::Create(*longNoteMaterial.Get(), noteAtlas.Get(),
                                                       *hookBodyMeshBuilder.Get(),
                                                       *slideBodyMeshBuilder.Get(), &GetTransform());
    tap_pool_ = std::make_unique<Runtime::InstancePool<Engine::Transform>>(*tapNoteTemplate,
                                                                           tapNoteParent.Get(), kPrewarm);
    judge_line_pool_ = std::make_unique<Runtime::InstancePool<Engine::SpriteRenderer>>(
        *trackJudgeLineTemplate, trackParent.Get(), kPrewarm);
    track_tap_pool_ = std::make_unique<Runtime::InstancePool<Engine::Transform>>(
        *trackTapNoteTemplate, trackTapNoteParent.Get(), kPrewarm);
    catch_pool_ = std::make_unique<Runtime::InstancePool<Engine::Transform>>(*catchNoteTemplate,
                                                                             catchNoteParent.Get(), kPrewarm);
    hook_node_pool_ = std::make_unique<Runtime::InstancePool<HookNodeView>>(*hookNodeTemplate,
                                                                            hookNodeParent.Get(), kPrewarm);
    slide_node_pool_ = std::make_unique<Runtime::InstancePool<SlideNodeView>>(
        *slideNodeTemplate, slideNodeParent.Get(), kPrewarm);
    if (Render::SyncLineMeshBuilder* sync = syncLines.Get()) {
        // The callback returns false and leaves position alone when the object has no placed view,
        // which covers hidden and batch-drawn objects. It captures this, so it may only run while
        // the service lives.
        sync->SetViewPosition([this](const Notes::VisualObject& object, Vector3& position) {
            const Engine::Transform* view = ViewOf(object);
            if (view != nullptr) {
                position = view->Position();
            }
            return view != nullptr;
        });
    }
    views_.reserve(64);
    free_slots_.reserve(64);
}

void RenderService::OnDestroy() {
    for (auto* pool : {tap_pool_.get(), track_tap_pool_.get(), catch_pool_.get()}) {
        if (pool != nullptr)
            pool->DestroyAll();
    }
    if (judge_line_pool_)
        judge_line_pool_->DestroyAll();
    if (hook_node_pool_)
        hook_node_pool_->DestroyAll();
    if (slide_node_pool_)
        slide_node_pool_->DestroyAll();
    if (Render::TrackMeshBuilder* tracks = tracks_.Get())
        Engine::Object::Destroy(tracks->GetGameObject());
    if (Render::LongNoteMeshBuilder* long_notes = long_notes_.Get())
        Engine::Object::Destroy(long_notes->GetGameObject());
}

Engine::Vector3 RenderService::CameraPosition() const {
    IGameplayServices* services = Services::Instance();
    const ICameraService* camera = services != nullptr ? services->Camera() : nullptr;
    return camera != nullptr ? camera->Position() : Vector3::Zero();
}

Engine::Transform* RenderService::ViewOf(const Notes::VisualObject& object) const {
    const Engine::Component* view = PlacedView(object);
    return view != nullptr ? &view->GetTransform() : nullptr;
}

Engine::Component* RenderService::PlacedView(const Notes::VisualObject& object) const {
    const int slot = object.ViewSlot();
    // A batch-drawn object can be visible but fails the slot range test, and a view destroyed
    // elsewhere leaves an empty handle; both give null like a hidden object.
    if (!object.IsVisible() || slot < 0 || slot >= static_cast<int>(views_.size())) {
        return nullptr;
    }
    return views_[static_cast<std::size_t>(slot)].view.Get();
}

Engine::Component& RenderService::Spawn(Notes::VisualObject& object, ViewKind kind) {
    // Makes Spawn callable every frame: an object already placed keeps its view and slot, and kind
    // is not looked at.
    if (Engine::Component* placed = PlacedView(object)) {
        return *placed;
    }
    Engine::Component* view = nullptr;
    switch (kind) {
        case ViewKind::Tap:
            view = &tap_pool_->Get();
            break;
        case ViewKind::TrackTap:
            view = &track_tap_pool_->Get();
            break;
        case ViewKind::Catch:
            view = &catch_pool_->Get();
            break;
        case ViewKind::HookNode:
            view = &hook_node_pool_->Get();
            break;
        case ViewKind::SlideNode:
            view = &slide_node_pool_->Get();
            break;
    }
    int slot = 0;
    // Freed slots are reused and views_ is not shortened, because objects hold plain indices into
    // it. With slots 0 to 2 taken and 1 released, the next spawn gets 1, not 3.
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<int>(views_.size());
        views_.emplace_back();
    }
    // The kind is stored beside the view because Release is given only the object: it picks the
    // pool and the static_cast from this value, so a wrong kind would cast to the wrong type.
    views_[static_cast<std::size_t>(slot)] = {Engine::WeakHandle<Engine::Component>(view), kind};
    object.AttachView(*this, slot);
    return *view;
}

void RenderService::Release(Notes::VisualObject& object) {
    const int slot = object.ViewSlot();
    if (slot < 0 || slot >= static_cast<int>(views_.size())) {
        // A batch registration: tracks, hook bodies and slide bodies.
        if (auto* track = dynamic_cast<Notes::Track*>(&object)) {
            if (Render::TrackMeshBuilder* tracks = tracks_.Get())
                tracks->Unregister(*track);
            HideJudgeLine(*track);
        } else if (auto* hook = dynamic_cast<Notes::HookNote*>(&object)) {
            if (auto* hooks = hookBodyMeshBuilder.Get())
                hooks->Unregister(*hook);
            hook->Ending().Despawn();
        } else if (auto* slide = dynamic_cast<Notes::SlideNote*>(&object)) {
            if (auto* slides = slideBodyMeshBuilder.Get())
                slides->Unregister(*slide);
            slide->Body().highlighted = false;
            slide->Body().color = Engine::Color::White();
            // Matches Display, where only the first slide of a chain places its start node; a
            // later slide must not remove a node it did not place.
            if (slide->IsFirstOfChain() && slide->StartNode() != nullptr)
                slide->StartNode()->Despawn();
            if (slide->EndNode() != nullptr)
                slide->EndNode()->Despawn();
        }
        return;
    }
    ViewEntry& entry = views_[static_cast<std::size_t>(slot)];
    Engine::Component* view = entry.view.Get();
    switch (entry.kind) {
        case ViewKind::Tap:
            tap_pool_->Return(static_cast<Engine::Transform*>(view));
            break;
        case ViewKind::TrackTap:
            track_tap_pool_->Return(static_cast<Engine::Transform*>(view));
            break;
        case ViewKind::Catch:
            catch_pool_->Return(static_cast<Engine::Transform*>(view));
            break;
        case ViewKind::HookNode:
            // Resetting before the return hands the next user white sprites with the default link
            // sprite. The test is there because a destroyed view comes back as null, which
            // static_cast keeps null.
            if (auto* node = static_cast<HookNodeView*>(view))
                node->ResetVisual();
            hook_node_pool_->Return(static_cast<HookNodeView*>(view));
            break;
        case ViewKind::SlideNode:
            if (auto* node = static_cast<SlideNodeView*>(view))
                node->ResetTint();
            slide_node_pool_->Return(static_cast<SlideNodeView*>(view));
            break;
    }
    entry.view = {};
    free_slots_.push_back(slot);
}

void RenderService::Display(Notes::LaneTapNote& note, double position, int) {
    if (note.Grade() != Notes::JudgedNote::JudgeTypes::UnJudged) {
        return;
    }
    const TrackDepthSample s = SampleAt(note.Position(), position);
    if (!TrackDepth::InView(s)) {
        note.Despawn();
        return;
    }
    Engine::Transform& view = Spawn(note, ViewKind::Tap).GetTransform();
    const Vector3 lane = LaneGeometry::LanePosition(note.Lane());
    view.SetPosition({lane.x, lane.y, s.depth});
    view.SetLocalScale({1.0f, 1.0f, TrackDepth::BaseScale(s)});
}

void RenderService::DisplayOnTrack(Notes::VisualObject& note,
                                   const Notes::Track* track,
                                   float x,
                                   float width,
                                   bool judged,
                                   double position,
                                   ViewKind kind,
                                   float base_width) {
    if (track == nullptr || !track->IsVisible() || judged) {
        note.Despawn();
        return;
    }
    const TrackDepthSample s = SampleAt(note.Position(), position);
    if (!TrackDepth::InView(s)) {
        note.Despawn();
        return;
    }
    Engine::Transform& view = Spawn(note, kind).GetTransform();
    const Vector3 point = PlacedPoint(*track, x, s.depth);
    const Quaternion& turn = track->Turn();
    view.SetPosition(point);
    view.SetRotation(turn);
    // Track width 10.24 and note width 0.5 over a base of 2.56 give an x scale of 2. The z scale
    // also depends on the camera position, so it has to be set again whenever the camera moves,
    // even at a constant track width.
    view.SetLocalScale({track->Width() * width / base_width, 1.0f,
                        TrackDepth::WidthScale(s, point, turn, CameraPosition())});
}

void RenderService::Display(Notes::TrackTapNote& note, double position, int) {
    DisplayOnTrack(note, note.Track(), note.X(), note.Width(), note.IsJudged(), position, ViewKind::TrackTap,
                   kTrackTapWidth);
}

void RenderService::Display(Notes::CatchNote& note, double position, int) {
    DisplayOnTrack(note, note.Track(), note.X(), note.Width(), note.IsJudged(), position, ViewKind::Catch,
                   kCatchWidth);
}

void RenderService::Display(Notes::Track& track, double position, int time_ms) {
    const float a = SampleAt(track.Position(), position).depth;
    const float e = SampleAt(track.EndPosition(), position).depth;
    const NoteDisplay::TrackSpan span =
        NoteDisplay::TrackSpanAt(a, e, track.HasNotes(), track.Time(), track.EndTime(), time_ms);
    if (span.shown) {
        // IsVisible guards the registration: a track joins the batch once, on becoming visible,
        // and later calls only refresh its draw record.
        if (!track.IsVisible()) {
            if (Render::TrackMeshBuilder* tracks = tracks_.Get())
                tracks->Register(track);
            track.AttachView(*this);
        }
        Notes::TrackDrawRecord& draw = track.Draw();
        draw.origin = {track.PositionX(), track.PositionY()};
        draw.width = track.Width();
        draw.near = span.draw_near;
        draw.length = span.draw_length;
        draw.near_depth = span.near;
        draw.far_depth = span.far;
        const auto& c = track.Color();
        draw.color = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
        track.SetDisplayOrigin({draw.origin.x, draw.origin.y, 0.0f});
    } else {
        track.Despawn();
    }
    // Runs after both branches, because the judge line has its own test and may be shown without
    // the track body. Release hides the line of a track it unregisters, so placing it before the
    // Despawn above could undo it.
    PlaceJudgeLine(track, time_ms);
}

void RenderService::PlaceJudgeLine(Notes::Track& track, int time_ms) {
    const NoteDisplay::JudgeLineLook look =
        NoteDisplay::JudgeLineAt(track.HasNotes(), track.Time(), track.EndTime(), time_ms);
    if (!look.shown) {
        HideJudgeLine(track);
        return;
    }
    auto found = std::find_if(judge_lines_.begin(), judge_lines_.end(),
                              [&](const auto& entry) { return entry.first == &track; });
    // A line whose renderer was destroyed gets a new one in the same entry, so a track never has
    // two entries.
    if (found == judge_lines_.end() || found->second.renderer.Get() == nullptr) {
        Engine::SpriteRenderer& renderer = judge_line_pool_->Get();
        renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer.SetEnabled(true);
        renderer.SetColor(Engine::Color::Clear());
        renderer.SetSize({0.0f, renderer.Size().y});
        if (found == judge_lines_.end()) {
            judge_lines_.push_back({&track, {}});
            found = judge_lines_.end() - 1;
        }
        // The cached 0 width and 0 alpha match the clear, zero-width renderer set up above;
        // otherwise the change tests below could skip the first write.
        found->second = {Engine::WeakHandle<Engine::SpriteRenderer>(&renderer), 0.0f, 0.0f};
    }
    JudgeLine& line = found->second;
    Engine::SpriteRenderer& renderer = *line.renderer.Get();
    renderer.GetTransform().SetPosition({track.Draw().origin.x, track.Draw().origin.y, 0.0f});
    renderer.GetTransform().SetRotation(track.FrameRotation());
    const float width = look.grow * track.Width();
    // Squaring avoids a sign test: the limit 1e-10 means a change of at least 1e-5. The comparison
    // is with the last written width, so slow growth adds up until it is written: 2.000004 after 2
    // is skipped, 2.00002 is not.
    if ((width - line.width) * (width - line.width) >= 1e-10f) {
        line.width = width;
        renderer.SetSize({width, renderer.Size().y});
    }
    if ((look.alpha - line.alpha) * (look.alpha - line.alpha) >= 1e-10f) {
        line.alpha = look.alpha;
        renderer.SetColor({1.0f, 1.0f, 1.0f, look.alpha});
    }
}

void RenderService::HideJudgeLine(Notes::Track& track) {
    const auto found = std::find_if(judge_lines_.begin(), judge_lines_.end(),
                                    [&](const auto& entry) { return entry.first == &track; });
    if (found == judge_lines_.end()) {
        return;
    }
    if (Engine::SpriteRenderer* renderer = found->second.renderer.Get()) {
        // The renderer goes back to the pool clear, with no width and an identity local transform;
        // PlaceJudgeLine does not set the scale, so a leftover one would stay.
        renderer->SetColor(Engine::Color::Clear());
        renderer->SetSize({0.0f, renderer->Size().y});
        renderer->GetTransform().SetLocalPosition(Vector3::Zero());
        renderer->GetTransform().SetLocalRotation(Quaternion::Identity());
        renderer->GetTransform().SetLocalScale(Vector3::One());
        judge_line_pool_->Return(renderer);
    }
    *found = judge_lines_.back();
    // The last entry has just been copied over the removed one, so only the spare at the end is
    // dropped. The order of judge_lines_ changes, which does not matter to a lookup by track
    // address.
    judge_lines_.pop_back();
}

void RenderService::Display(Notes::HookNote& hook, double position, int time_ms) {
    Notes::HookEnding& ending = hook.Ending();
    double reference = position;
    // A hook judged without Error, or dismissed, vanishes; a missed one stays and is measured from
    // the missed reference instead of the current position.
    if (ending.IsEndingJudged()) {
        if (ending.Result() != Notes::HookJudgeResult::Error || hook.Dismissed()) {
            hook.Despawn();
            return;
        }
        reference = NoteDisplay::MissedReference(position, hook.EndPosition(), hook.EndTime(), time_ms);
    }
    const TrackDepthSample start = SampleAt(hook.Position(), reference);
    const TrackDepthSample end = SampleAt(hook.EndPosition(), reference);
    Notes::HookBodyRecord& body = hook.Body();
    body.start_normalised_depth = Mathf::Clamp01(start.normalised);
    float near = std::min(start.depth, end.depth);
    float far = std::max(start.depth, end.depth);
    float alpha = 0.6f;
    bool shown = false;
    HookHighlightState highlight = HookHighlightState::BeforeAttached;
    if (time_ms < hook.Time()) {
        alpha = ending.IsEndingJudged() ? 0.2f : 0.6f;
        // An overlap test, not a test of the ends: a body reaching from before kNear to beyond
        // kFar is shown although neither end lies between them.
        shown = near < TrackDepth::kFar && far >= TrackDepth::kNear;
    } else {
        // From the start time on, the body reaches back at least to depth 0, and until the end
        // time its far end does not fall below 0. Start depth 3 and end depth 8 give near 0 and
        // length 8; an end depth of -2 before the end time gives far 0.
        near = std::min(near, 0.0f);
        far = hook.EndTime() > time_ms ? std::max(end.depth, 0.0f) : end.depth;
        shown = !(near >= TrackDepth::kFar || far < TrackDepth::kNear);
        if (ending.IsEndingJudged()) {
            alpha = 0.2f;
        } else if (const Notes::HookChainState* chain = hook.ChainState()) {
            highlight = chain->Highlight();
            alpha = NoteDisplay::HookChainAlpha(*chain, time_ms);
        } else {
            highlight = hook.BodyHighlight();
            alpha = NoteDisplay::HookHighlightAlpha(highlight);
        }
    }
    // An empty body is dropped: after the end time, start depth -1 and end depth -3 make near and
    // far both -3, so the length is 0.
    if (shown && far - near > FLT_MIN) {
        if (!hook.IsVisible()) {
            if (auto* hooks = hookBodyMeshBuilder.Get())
                hooks->Register(hook);
            hook.AttachView(*this);
        }
        const Notes::HookEnding* previous = hook.PreviousEnding();
        body.length = far - near;
        body.end_cap = ending.NodeSize() * TrackDepth::BaseScale(end);
        // The start cap is sized like the previous ending's node and is 0 when that node is not
        // visible. Visibility is read as it stands now, so displaying the earlier hook first gives
        // this frame's answer.
        body.start_cap = previous != nullptr && previous->IsVisible()
                             ? previous->NodeSize() * TrackDepth::BaseScale(start)
                             : 0.0f;
        const Vector3 lane = LaneGeometry::LanePosition(hook.StartLane());
        body.lane_position = {lane.x, lane.y};
        body.near = near;
        body.alpha = alpha;
        // Highlighting needs two things: the far end is past depth 0 or the end time has come, and
        // the hook is attached or in grace. Before the start time highlight stays BeforeAttached,
        // so only grace can light the body then.
        body.highlighted = (far > 0.0f || hook.EndTime() <= time_ms) &&
                           (highlight == HookHighlightState::Attached ||
                            hook.BodyState() == Notes::HookBodyJudgeState::Grace);
    } else {
        hook.Despawn();
    }
    // The ending is rated on its own result and chain state, so body and node can differ in alpha;
    // a missed ending is fixed at 0.2.
    float ending_alpha = alpha;
    if (ending.Result() == Notes::HookJudgeResult::Error) {
        ending_alpha = 0.2f;
    } else if (const Notes::HookChainState* chain = ending.ChainState()) {
        ending_alpha = NoteDisplay::HookChainAlpha(*chain, time_ms);
    } else {
        ending_alpha = NoteDisplay::HookHighlightAlpha(ending.Highlight());
    }
    // Called after the body branch because releasing a hook also despawns its ending; this brings
    // the node back while it is in view. It gets position, not reference, since the missed
    // reference is worked out again there from the ending's own time.
    PlaceHookEnding(ending, position, ending_alpha, time_ms);
}

void RenderService::PlaceHookEnding(Notes::HookEnding& ending, double position, float alpha, int time_ms) {
    double reference = position;
    if (ending.IsEndingJudged()) {
        if (ending.Result() != Notes::HookJudgeResult::Error || ending.Dismissed()) {
            ending.Despawn();
            return;
        }
        reference = NoteDisplay::MissedReference(position, ending.Position(), ending.Time(), time_ms);
    }
    const TrackDepthSample s = SampleAt(ending.Position(), reference);
    if (!TrackDepth::InView(s)) {
        ending.Despawn();
        return;
    }
    // Must be read before Spawn, which attaches a view; afterwards the ending would count as
    // visible and a pooled node would keep the layout of its former user.
    const bool fresh = !ending.IsVisible();
    // Hook node views come from the pool of HookNodeView.
    auto& view = static_cast<HookNodeView&>(Spawn(ending, ViewKind::HookNode));
    Engine::Transform& transform = view.GetTransform();
    if (fresh) {
        if (ending.Type() == Notes::HookEndingType::EndFlick) {
            view.SetFlick(
                std::abs(ending.StartLane() - ending.EndLane()),
                ending.EndLane() >= ending.StartLane() ? FlickDirection::Right : FlickDirection::Left, true);
        } else {
            view.SetTail();
        }
    }
    Vector3 point = LaneGeometry::LanePosition(ending.EndLane());
    // SetFlick places its sides evenly about the view's centre, so the view sits halfway between
    // the two lanes: x 0 and 6 give 3, with the sides of a width 2 flick at 0 and 6.
    if (ending.Type() == Notes::HookEndingType::EndFlick) {
        point = (LaneGeometry::LanePosition(ending.StartLane()) + point) * 0.5f;
    }
    transform.SetPosition({point.x, point.y, s.depth});
    transform.SetLocalScale({1.0f, 1.0f, TrackDepth::BaseScale(s)});
    view.SetAlpha(alpha);
}

void RenderService::Display(Notes::SlideNote& slide, double position, int time_ms) {
    Notes::SlideNode* end_node = slide.EndNode();
    double reference = position;
    if (end_node != nullptr && end_node->Result() == Notes::SlideJudgeResult::Error) {
        reference = NoteDisplay::MissedReference(position, slide.EndPosition(), slide.EndTime(), time_ms);
    }
    const TrackDepthSample start = SampleAt(slide.Position(), reference);
    const TrackDepthSample end = SampleAt(slide.EndPosition(), reference);
    const bool hidden = (!start.visible && !end.visible) ||
                        std::max(start.raw_depth, end.raw_depth) < TrackDepth::kNear ||
                        (end_node != nullptr && end_node->IsSuccess());
    const Notes::Track* track = slide.Track();
    if (!hidden && track != nullptr && track->IsVisible()) {
        if (!slide.IsVisible()) {
            if (auto* slides = slideBodyMeshBuilder.Get())
                slides->Register(slide);
            slide.AttachView(*this);
        }
        Notes::SlideBodyRecord& body = slide.Body();
        const Vector3 origin = PlacedPoint(*track, slide.StartX(), start.depth);
        body.origin = {origin.x, origin.y};
        body.depth = start.depth;
        body.rotation = track->Turn();
        const NoteDisplay::SlideBodyLook look =
            NoteDisplay::SlideBodyAt(slide.BodyState(), slide.ChainJudge(), time_ms);
        body.color = look.tint;
        body.highlighted = look.highlighted;
    } else {
        slide.Despawn();
    }
    // Nodes are placed after the body branch, since releasing a slide despawns them as well, and
    // with the plain position, as each node works out its own missed reference. A later slide of a
    // chain leaves its start node alone.
    if (slide.IsFirstOfChain() && slide.StartNode() != nullptr) {
        DisplaySlideNode(*slide.StartNode(), position, time_ms);
    }
    if (end_node != nullptr) {
        DisplaySlideNode(*end_node, position, time_ms);
    }
}

void RenderService::DisplaySlideNode(Notes::SlideNode& node, double position, int time_ms) {
    double reference = position;
    if (node.IsJudged()) {
        if (node.Result() != Notes::SlideJudgeResult::Error) {
            node.Despawn();
            return;
        }
        reference = NoteDisplay::MissedReference(position, node.Position(), node.Time(), time_ms);
    }
    const Notes::Track* track = node.Track();
    const TrackDepthSample s = SampleAt(node.Position(), reference);
    // A hidden track takes its nodes with it only while it has not ended. With EndTime 5000, a
    // node in view on a hidden track is despawned at 5000 but kept at 5001, placed by the track's
    // own position instead of the drawn origin.
    if (track == nullptr || !TrackDepth::InView(s) || (!track->IsVisible() && track->EndTime() >= time_ms)) {
        node.Despawn();
        return;
    }
    const bool fresh = !node.IsVisible();
    // Slide node views come from the pool of SlideNodeView.
    auto& view = static_cast<SlideNodeView&>(Spawn(node, ViewKind::SlideNode));
    Engine::Transform& transform = view.GetTransform();
    if (fresh) {
        node.Type() == Notes::SlideNodeType::Tip ? view.SetTip() : view.SetMid();
    }
    const Vector3 point = PlacedPoint(*track, node.X(), s.depth);
    const Quaternion& turn = track->Turn();
    transform.SetPosition(point);
    transform.SetRotation(turn);
    const float base = node.Type() == Notes::SlideNodeType::Mid ? kMidNodeWidth : kTipNodeWidth;
    transform.SetLocalScale({track->Width() * node.Width() / base, 1.0f,
                             TrackDepth::WidthScale(s, point, turn, CameraPosition())});
    // A missed node takes all four channels of the grey, while others get only an alpha from their
    // chain; Release resets the tint before the view is reused.
    if (node.Result() == Notes::SlideJudgeResult::Error) {
        const Engine::Color grey = Runtime::GameplayConstants::HalfGrey;
        view.SetTint(grey.r, grey.g, grey.b, grey.a);
    } else {
        view.SetAlpha(NoteDisplay::SlideChainAlpha(node.ChainJudge(), time_ms));
    }
}

}  // namespace Lumivane::Gameplay::Render

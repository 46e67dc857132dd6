/*
 * Matches fingers to notes once per tick. Collect rebuilds the point list and the camera it is
 * mapped with; JudgeHolds then marks touched catches, updates hooks and slides, and claims
 * pointers that belong to a hold; JudgeTaps gives the remaining Down points at most one tap each;
 * JudgeCatches settles marked catches once they are due. JudgeHolds empties the claims and reads
 * the lane zone size, so it has to run before JudgeTaps in a tick. Track projections are cached
 * across these steps until the frame cache is cleared.
 */
#include "gameplay/judgement/TouchJudgeHandler.h"

#include <cmath>
#include <limits>

#include "gameplay/judgement/LongNoteReports.h"
#include "gameplay/judgement/NoteJudging.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/JudgeGrader.h"
#include "gameplay/notes/JudgeWindows.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "gameplay/services/Services.h"
#include "input/engine/extension/TouchInputSource.h"

namespace Lumivane::Gameplay::Judgement {

namespace {

using Halvoric::Input::Engine::Extension::TouchInputSource;
using Runtime::LaneGeometry;

// Reserved once so a tick with ten fingers allocates nothing.
constexpr std::size_t kPointCapacity = 64;
constexpr std::size_t kTrackHitCapacity = 256;
// A tap at least this long after a hold, and still ahead, yields the point to the hold.
constexpr int kTapAfterHoldMs = 9;
// Farthest a slide's start may be from now, on either side, for its finger to be claimed: a start
// at 1000 allows 875 to 1125, both included.
constexpr int kHeadWindowMs = 125;

// True when the tap keeps its right to the finger. With a hold at 1000 and now 990, a tap at 1008
// passes because it is 8 ms away, while one at 1009 fails; once now reaches 1009 that tap passes
// too, being due.
bool TimeTest(int tap_ms, int hold_ms, int now_ms) {
    return std::abs(tap_ms - hold_ms) < kTapAfterHoldMs || tap_ms < hold_ms || tap_ms <= now_ms;
}

bool Inside(const Engine::Rect& rect, Engine::Vector2 point) {
    return point.x >= rect.XMin() && point.x <= rect.XMax() && point.y >= rect.YMin() &&
           point.y <= rect.YMax();
}

Engine::Vector2 Flat(Engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

TouchJudgeHandler::TouchJudgeHandler(Engine::Vector2 screen_pixels)
    : screen_pixels_(screen_pixels),
      camera_(TouchCamera::ForScreen(screen_pixels)),
      reference_(screen_pixels.x, screen_pixels.y, 0.0f, 0.0f) {
    samples_.reserve(kPointCapacity);
    current_.reserve(kPointCapacity);
    points_.reserve(kPointCapacity);
    ids_.reserve(kPointCapacity);
    used_ids_.reserve(kPointCapacity);
    input_delays_.reserve(kPointCapacity);
    track_hits_.reserve(kTrackHitCapacity);
}

TouchJudgeHandler::~TouchJudgeHandler() {
    Deactivate();
}

void TouchJudgeHandler::Activate() {
    if (active_) {
        return;
    }
    // Selection comes before Attach, which subscribes to nothing without a handler. The mode still
    // counts as active then, and Collect simply finds no points.
    collector_ = std::make_unique<TouchInputCollector>(TouchInputSource::Manager());
    collector_->SelectHandler(TouchInputSource::HandlerType());
    collector_->Attach();
    active_ = true;
}

void TouchJudgeHandler::Deactivate() {
    if (!active_) {
        return;
    }
    // Unsubscribing comes first, so no input callback can reach the collector while it is
    // destroyed.
    collector_->Detach();
    collector_.reset();
    points_.clear();
    ids_.clear();
    track_hits_.clear();
    active_ = false;
}

void TouchJudgeHandler::AddPoint(const TouchPoint& point) {
    for (const TouchPoint& known : points_) {
        if (known == point) {
            return;
        }
    }
    points_.push_back(point);
}

bool TouchJudgeHandler::HasId(const std::vector<int>& ids, int id) const {
    for (int known : ids) {
        if (known == id) {
            return true;
        }
    }
    return false;
}

// A pointer with no recorded press this tick has no delay and is judged at the tick's own time.
int TouchJudgeHandler::DelayOf(int id) const {
    for (const auto& [pointer, delay] : input_delays_) {
        if (pointer == id) {
            return delay;
        }
    }
    return 0;
}

void TouchJudgeHandler::Collect() {
    if (!active_) {
        return;
    }
    // Cleared ahead of the handler check, so a tick without a handler keeps no points or delays
    // from the one before.
    points_.clear();
    ids_.clear();
    input_delays_.clear();
    // Touches are mapped to the screen the camera draws on as it stands this frame.
    camera_ = TouchCamera::OfGameplay(screen_pixels_);
    reference_ = {camera_.Pixels().x, camera_.Pixels().y, 0.0f, 0.0f};
    Halvoric::Input::InputHandler* handler = collector_->SelectedHandler();
    if (handler == nullptr) {
        return;
    }
    collector_->Drain(samples_, current_);
    const Halvoric::Input::ReferenceCue& cue = handler->ReferenceCue();
    bool has_now = false;
    double handler_now = 0.0;
    for (const TouchSample& sample : samples_) {
        const Halvoric::Input::InputFrame screen = cue.InverseTransform(sample.frame, reference_);
        const TouchPoint point =
            TouchProjection::PointAt(camera_, sample.id, {screen.Vector.X, screen.Vector.Y}, sample.phase);
        if (sample.phase == InputPhase::Down) {
            // The clock is read once, at the first press, so all presses of a tick are measured
            // against the same instant; a tick without a press never reads it.
            if (!has_now) {
                handler_now = handler->GetCurrentTimestamp();
                has_now = true;
            }
            const int delay = TouchInputSource::GetInputDelay(sample.frame.Time, handler_now);
            bool replaced = false;
            // A pointer id pressed twice within one tick keeps one entry holding the later delay,
            // and both of its Down points are then judged with that delay.
            for (auto& entry : input_delays_) {
                if (entry.first == sample.id) {
                    entry.second = delay;
                    replaced = true;
                }
            }
            if (!replaced) {
                input_delays_.emplace_back(sample.id, delay);
            }
        }
        AddPoint(point);
        // Remembers who reported something, so the loop over current pointers below does not add
        // them a second time.
        if (!HasId(ids_, sample.id)) {
            ids_.push_back(sample.id);
        }
    }
    // A pointer held still still counts in every tick.
    for (const auto& [identifier, frame] : current_) {
        // Only pointers without a sample this tick get here. They enter as Stationary, which can
        // hold or catch a note but never starts a tap.
        if (!HasId(ids_, identifier.Id)) {
            const Halvoric::Input::InputFrame screen = cue.InverseTransform(frame, reference_);
            AddPoint(TouchProjection::PointAt(camera_, identifier.Id, {screen.Vector.X, screen.Vector.Y},
                                              InputPhase::Stationary));
        }
    }
}

Engine::Vector2 TouchJudgeHandler::LaneScreenPoint(int lane) const {
    return Flat(camera_.WorldToScreenPoint(LaneGeometry::LanePosition(lane)));
}

// The lane already assigned to the point settles it at once; otherwise the point may still lie in
// the lane's touch rectangle. These rectangles can accept a point assigned to another lane or to
// none.
bool TouchJudgeHandler::InLaneZone(int lane, const TouchPoint& point) const {
    if (point.lane == lane) {
        return true;
    }
    const Engine::Vector2 centre = LaneScreenPoint(lane);
    // The outermost lanes pass the x of their inner neighbour, lane 0 that of lane 1; the lanes
    // between pass their own centre.
    const int neighbour = lane == 0 ? 1 : (lane == LaneGeometry::kLaneCount - 1 ? lane - 1 : lane);
    const Engine::Rect rect = LaneGeometry::LaneTouchRect(lane, LaneScreenPoint(neighbour).x, centre.x,
                                                          centre.y, hit_zone_.x, hit_zone_.y);
    return Inside(rect, point.position);
}

// Tests a point against a note at x on the track. Projecting is the costly part and depends on
// track, point and camera but not on the note, so the result is cached and shared by all notes on
// that track. The cache must be cleared before a new frame, or a moved track or camera would be
// tested with old projections.
bool TouchJudgeHandler::InTrackZone(float x,
                                    float width,
                                    const Notes::Track& track,
                                    const TouchPoint& point) {
    const TouchProjection::TrackHit* hit = nullptr;
    for (const CachedHit& cached : track_hits_) {
        if (cached.track == &track && cached.point == point) {
            hit = &cached.hit;
            break;
        }
    }
    if (hit == nullptr) {
        // A miss is stored as well, so a point that does not meet the track is projected only
        // once.
        track_hits_.push_back(
            {&track, point, TouchProjection::ProjectOntoTrack(point.position, track, camera_)});
        hit = &track_hits_.back().hit;
    }
    if (!hit->hit) {
        return false;
    }
    const Notes::Track::TouchZone limits = track.TouchZoneLimits(width);
    // u and x are measured in track widths, hence the division: a lateral limit of 0.5 on a track
    // 2 wide allows u to differ from x by less than 0.25. A point exactly on a limit is outside.
    return std::fabs(hit->v) < limits.depth && std::fabs(hit->u - x) < limits.lateral / track.Width();
}

// Finds the lane tap nearest in time to judged_ms, and among equally near ones the closest on
// screen. An index of -1 means nothing matched. With own_lane set, only taps in the point's
// assigned lane are considered.
TouchJudgeHandler::Found TouchJudgeHandler::SearchLaneTaps(const LaneTapQueue& lane_taps,
                                                           const TouchPoint& point,
                                                           int judged_ms,
                                                           bool own_lane) const {
    Found best{-1, std::numeric_limits<int>::max(), std::numeric_limits<float>::max()};
    for (int i = lane_taps.Count() - 1; i >= 0; --i) {
        const Notes::LaneTapJudgeEntry& entry = lane_taps[i];
        if (own_lane && entry.lane != point.lane) {
            continue;
        }
        // Positive d means the note is still ahead. Candidates at +20 and -15 leave -15 the
        // winner, as only the size counts.
        const int d = entry.time - judged_ms;
        // The cheap time tests come first, so the zone is worked out only for a note that could
        // still win or tie.
        if (d > JudgeWindows::kMiss || std::abs(d) > best.abs_delta || !InLaneZone(entry.lane, point)) {
            continue;
        }
        const float distance2 = (LaneScreenPoint(entry.lane) - point.position).SqrMagnitude();
        // A strictly better time wins whatever the distance. The scan runs from the back and
        // accepts equal distances, so a complete tie goes to the lower index.
        if (std::abs(d) < best.abs_delta || distance2 <= best.distance2) {
            best = {i, std::abs(d), distance2};
        }
    }
    return best;
}

// Ranks track taps by the same rule as SearchLaneTaps, so the two results can be compared directly
// in JudgeTaps. It is not const because the zone test may add to the projection cache.
TouchJudgeHandler::Found TouchJudgeHandler::SearchTrackTaps(const TrackTapQueue& track_taps,
                                                            const TouchPoint& point,
                                                            int judged_ms) {
    Found best{-1, std::numeric_limits<int>::max(), std::numeric_limits<float>::max()};
    for (int i = track_taps.Count() - 1; i >= 0; --i) {
        const Notes::TrackTapJudgeEntry& entry = track_taps[i];
        const int d = entry.time - judged_ms;
        if (d > JudgeWindows::kMiss || std::abs(d) > best.abs_delta) {
            continue;
        }
        // The zone test needs the note's position and its track, so an entry lacking either is
        // passed over.
        if (entry.note == nullptr || entry.note->Track() == nullptr) {
            continue;
        }
        const Notes::TrackTapNote& note = *entry.note;
        if (!InTrackZone(note.X(), note.Width(), *note.Track(), point)) {
            continue;
        }
        // The note's place on its track, on the judgement plane.
        Engine::Vector3 world = note.PlacedPosition();
        // Flattening z makes the distance refer to where the note is hit, not to where it
        // currently is on its approach.
        world.z = 0.0f;
        const float distance2 = (Flat(camera_.WorldToScreenPoint(world)) - point.position).SqrMagnitude();
        if (std::abs(d) < best.abs_delta || distance2 <= best.distance2) {
            best = {i, std::abs(d), distance2};
        }
    }
    return best;
}

// Tells whether some queued tap within reach of this point has a better right to it than a hold at
// hold_ms. JudgeHolds asks before claiming a pointer, so that a finger resting on a hold can still
// strike a tap that is due.
bool TouchJudgeHandler::TapCompetes(const TouchPoint& point,
                                    int hold_ms,
                                    int now_ms,
                                    const LaneTapQueue& lane_taps,
                                    const TrackTapQueue& track_taps) {
    for (int i = 0; i < lane_taps.Count(); ++i) {
        if (InLaneZone(lane_taps[i].lane, point) && TimeTest(lane_taps[i].time, hold_ms, now_ms)) {
            return true;
        }
    }
    for (int i = 0; i < track_taps.Count(); ++i) {
        const Notes::TrackTapNote* note = track_taps[i].note;
        if (note != nullptr && note->Track() != nullptr &&
            InTrackZone(note->X(), note->Width(), *note->Track(), point) &&
            TimeTest(track_taps[i].time, hold_ms, now_ms)) {
            return true;
        }
    }
    return false;
}

// A claimed pointer is skipped by JudgeTaps until the next JudgeHolds empties the list.
void TouchJudgeHandler::Claim(int id) {
    if (!HasId(used_ids_, id)) {
        used_ids_.push_back(id);
    }
}

void TouchJudgeHandler::JudgeTaps(int now_ms, LaneTapQueue& lane_taps, TrackTapQueue& track_taps) {
    for (const TouchPoint& point : points_) {
        if (point.phase != InputPhase::Down || HasId(used_ids_, point.id)) {
            continue;
        }
        // Moves the judgement back to when the finger landed: at now 1000 with a delay of 12 the
        // press counts at 988, so a note at 980 gets a delta of 8, which is late.
        const int judged_ms = now_ms - DelayOf(point.id);
        // The finger's own lane has priority, even if a neighbouring lane holds a note nearer in
        // time; the wider search runs only when its own lane offers nothing.
        Found lane = SearchLaneTaps(lane_taps, point, judged_ms, true);
        if (lane.index < 0) {
            lane = SearchLaneTaps(lane_taps, point, judged_ms, false);
        }
        const Found track = SearchTrackTaps(track_taps, point, judged_ms);
        bool take_lane = lane.index >= 0;
        // With both kinds found, the smaller time difference wins, then the smaller screen
        // distance, and a full tie goes to the lane tap.
        if (lane.index >= 0 && track.index >= 0) {
            take_lane = lane.abs_delta < track.abs_delta ||
                        (lane.abs_delta == track.abs_delta && lane.distance2 <= track.distance2);
        }
        if (take_lane) {
            // Note and delta are taken before RemoveAt, after which the index no longer refers to
            // this entry. Removing it before the report also keeps the next finger from matching
            // the same note.
            Notes::LaneTapNote& note = *lane_taps[lane.index].note;
            const int delta = judged_ms - lane_taps[lane.index].time;
            lane_taps.RemoveAt(lane.index);
            NoteJudging::JudgeLaneTap(note, delta);
        } else if (track.index >= 0) {
            Notes::TrackTapNote& note = *track_taps[track.index].note;
            const int delta = judged_ms - track_taps[track.index].time;
            track_taps.RemoveAt(track.index);
            NoteJudging::JudgeTrackTap(note, delta);
        }
    }
}

void TouchJudgeHandler::JudgeHolds(int now_ms,
                                   HookQueue& hooks,
                                   CatchQueue& catches,
                                   SlideQueue& slides,
                                   LaneTapQueue& lane_taps,
                                   TrackTapQueue& track_taps) {
    used_ids_.clear();
    // Without the service the previous size stays in use. JudgeTaps relies on this value as well.
    if (IJudgementService* judgement = Services::Find<&IGameplayServices::Judgement>()) {
        hit_zone_ = judgement->HitZoneSize();
    }
    LongNoteReports& reports = LongNoteReports::Instance();
    for (int i = hooks.Count() - 1; i >= 0; --i) {
        const Notes::HookJudgeEntry& entry = hooks[i];
        if (entry.hook != nullptr && entry.hook->Judge() != nullptr && entry.window_start <= now_ms &&
            now_ms <= entry.window_end) {
            // Hooks get the complete point list and do their own matching; they claim no pointer
            // here.
            entry.hook->Judge()->TouchUpdate(now_ms, points_, reports);
        }
    }
    for (int i = catches.Count() - 1; i >= 0; --i) {
        // The entry is edited as a copy and written back after the point loop, so a change is lost
        // without that assignment.
        Notes::CatchJudgeEntry entry = catches[i];
        if (entry.track == nullptr || entry.touched || entry.note == nullptr) {
            continue;
        }
        // Outside the lenient window the catch cannot be touched yet, or any longer.
        if (JudgeGrader::IsMiss(JudgeGrader::GradeLenient(now_ms - entry.time))) {
            continue;
        }
        // There is no early exit: each finger in the zone is considered for a claim, since a
        // second one could otherwise also strike a tap. Any phase counts, even a lift.
        for (const TouchPoint& point : points_) {
            if (!InTrackZone(entry.note->X(), entry.note->Width(), *entry.track, point)) {
                continue;
            }
            // Touching only marks the catch and fixes its delta. The touched check above skips it
            // in later ticks, so the first touch decides.
            entry.touched = true;
            entry.delta = now_ms - entry.time;
            if (!TapCompetes(point, entry.time, now_ms, lane_taps, track_taps)) {
                Claim(point.id);
            }
        }
        catches[i] = entry;
    }
    for (int i = slides.Count() - 1; i >= 0; --i) {
        const Notes::SlideJudgeEntry& entry = slides[i];
        if (entry.slide == nullptr || entry.slide->Track() == nullptr || now_ms < entry.window_start ||
            now_ms > entry.window_end) {
            continue;
        }
        Notes::SlideNote& slide = *entry.slide;
        // A slide moves sideways and changes width over time, so the zone is taken at the current
        // moment.
        const float x = slide.XAt(now_ms);
        const float width = slide.WidthAt(now_ms);
        const TouchPoint* held = nullptr;
        for (const TouchPoint& point : points_) {
            // A lifting finger no longer holds, unlike with catches. The first finger found is
            // enough.
            if (point.phase != InputPhase::Up && InTrackZone(x, width, *slide.Track(), point)) {
                held = &point;
                break;
            }
        }
        const Notes::SlideNode* start = slide.StartNode();
        // Only the untouched start of a chain claims its finger, and only near its time. Further
        // along the chain a holding finger stays free for taps.
        if (held != nullptr && slide.IsFirstOfChain() && start != nullptr &&
            start->State() == Notes::SlideNodeJudgeState::Pristine &&
            std::abs(now_ms - entry.time) <= kHeadWindowMs &&
            !TapCompetes(*held, entry.time, now_ms, lane_taps, track_taps)) {
            Claim(held->id);
        }
        // The chain is updated without a finger too, because held == false is how it learns of a
        // release.
        if (slide.ChainJudge() != nullptr) {
            slide.ChainJudge()->HoldUpdate(slide, now_ms, held != nullptr, reports);
        }
    }
}

// A catch touched early waits for its time but keeps the delta of the touch: touched at 1970 for a
// note at 2000, it is judged in the first tick at or after 2000 with -30.
void TouchJudgeHandler::JudgeCatches(int now_ms, CatchQueue& catches) {
    // Going backwards, a removal leaves the lower indices still to be visited unaffected.
    for (int i = catches.Count() - 1; i >= 0; --i) {
        if (catches[i].touched && catches[i].time <= now_ms) {
            // JudgeHolds marks only entries that have a note, so touched implies the pointer is
            // set.
            Notes::CatchNote& note = *catches[i].note;
            const int delta = catches[i].delta;
            catches.RemoveAt(i);
            NoteJudging::JudgeCatch(note, delta);
        }
    }
}

void TouchJudgeHandler::FlashTouchedLanes(int) {
    IInputFeedbackService* feedback = Services::Find<&IGameplayServices::InputFeedback>();
    if (feedback == nullptr) {
        return;
    }
    for (const TouchPoint& point : points_) {
        // Lane -1 marks a point outside the lanes. Two fingers in one lane request its flash
        // twice.
        if (point.lane != -1) {
            feedback->FlashLane(point.lane);
        }
    }
}

}  // namespace Lumivane::Gameplay::Judgement

/*
 * Turns one parsed chart group into the linked form a play runs on, and drives it by time. Build
 * collects raw pointers to the group's notes into one collection per kind, attaches judges and
 * chain states, and makes the speed map that turns times into scroll positions. DisplayAt, JudgeAt
 * and RestartAt then pass the time to the collections. The notes and events stay owned by the
 * group, which must outlive their use here. Settings are dereferenced without a test, so Build
 * must come first, with a group that has them.
 */
#include "gameplay/chart/GroupRuntime.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "gameplay/chart/ChartReadException.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Chart {
namespace {

using Runtime::LaneGeometry;

// An error of the model found while building, at the statement that made the object, with the
// failure of its kind nested like the reader's own errors.
template <class Failure>
[[noreturn]] void ThrowAt(Notes::SourcePosition source, const Failure& failure) {
    // throw_with_nested nests the exception being handled, so the failure has to be thrown and
    // caught first.
    try {
        throw failure;
    } catch (const Failure&) {
        std::throw_with_nested(ChartReadException(source.line, source.column, failure.Message()));
    }
}

// A lane off the four lanes would fail every frame it is drawn or judged; refuse it once, here. The
// message names the lane as written, which may differ from the low eight bits the note keeps.
void RequireLane(int lane,
                 int written_lane,
                 const char* what,
                 const Notes::ChartObject& note,
                 int group_index) {
    // The kept lane is tested, while the written one only serves the message: a written 5 is
    // refused, and a written 258 keeps 2 and passes.
    if (lane < 0 || lane >= LaneGeometry::kLaneCount) {
        ThrowAt(note.Source(),
                Engine::ArgumentOutOfRangeException(
                    "lane", std::string(what) + " at " + std::to_string(note.Time()) + " ms in group " +
                                std::to_string(group_index) + " is on lane " + std::to_string(written_lane) +
                                "; lanes run from 0 to 3."));
    }
}

void RequireLanes(const ChartGroup& group, int group_index) {
    for (const auto& tap : group.lane_taps) {
        RequireLane(tap->Lane(), tap->WrittenLane(), "The lane tap", *tap, group_index);
    }
    for (const auto& chain : group.hook_chains) {
        for (const auto& hook : chain->segments) {
            RequireLane(hook->StartLane(), hook->WrittenStartLane(), "The hook", *hook, group_index);
            RequireLane(hook->EndLane(), hook->WrittenEndLane(), "The hook", *hook, group_index);
        }
    }
}

}  // namespace

// Applies one generic operation to the differently typed collections. This order is also the order
// in which kinds are displayed, judged and restarted.
template <class Operation>
void GroupRuntime::ForEachCollection(Operation operation) {
    operation(lane_taps_);
    operation(tracks_);
    operation(track_taps_);
    operation(hooks_);
    operation(catches_);
    operation(slides_);
}

// Checks the lanes of each group, so a bad lane in a later group is refused along with the first.
// Only the first group needs a BPM event.
void GroupRuntime::RequirePlayable(const Chart& chart) {
    if (chart.groups.empty() || chart.groups.front()->bpm_events.empty()) {
        // A text without OFFSET is missing it from its start.
        const Notes::SourcePosition at =
            chart.groups.empty() ? Notes::SourcePosition{1, 1} : chart.groups.front()->source;
        ThrowAt(at,
                Engine::InvalidDataException("The chart must contain at least one group and one BPM event."));
    }
    for (std::size_t i = 0; i < chart.groups.size(); ++i) {
        RequireLanes(*chart.groups[i], static_cast<int>(i));
    }
}

void GroupRuntime::Build(ChartGroup& group) {
    settings_ = group.settings;
    // Comes before any linking, so a refused group has its notes unchanged.
    RequireLanes(group, group_index_);

    std::vector<Notes::LaneTapNote*> lane_taps;
    for (const auto& tap : group.lane_taps) {
        lane_taps.push_back(tap.get());
    }
    lane_taps_.Build(lane_taps);

    std::vector<Notes::Track*> tracks;
    std::vector<Notes::TrackTapNote*> track_taps;
    std::vector<Notes::CatchNote*> catches;
    for (const auto& block : group.track_blocks) {
        block->track->SetHasNotes(block->HasNotes());
        tracks.push_back(block->track.get());
        for (const auto& tap : block->track_taps) {
            track_taps.push_back(tap.get());
        }
        for (const auto& note : block->catches) {
            catches.push_back(note.get());
        }
    }
    tracks_.Build(tracks);
    track_taps_.Build(track_taps);

    std::vector<Notes::HookNote*> hooks;
    for (const auto& chain : group.hook_chains) {
        std::vector<Notes::HookNote*> segments;
        for (const auto& hook : chain->segments) {
            // A judge already on the hook is kept and bound again, while the chain state below is
            // made anew on each build.
            if (hook->Judge() == nullptr) {
                hook->SetJudge(std::make_unique<Notes::HookJudge>());
            }
            hook->Judge()->Bind(*hook);
            segments.push_back(hook.get());
        }
        chain->state = std::make_unique<Notes::HookChainState>();
        chain->state->SetHooks(segments);
        hooks.insert(hooks.end(), segments.begin(), segments.end());
    }
    hooks_.Build(hooks);
    catches_.Build(catches);
    BuildSlides(group);
    // Must precede the loop below: RecomputePositions receives this object, and PositionAt answers
    // from the speed map.
    BuildSpeedMap(group);

    ForEachCollection([this](auto& collection) {
        collection.RecomputePositions(*this);
        collection.RebuildIndices();
    });
}

void GroupRuntime::BuildSlides(ChartGroup& group) {
    std::vector<Notes::SlideNote*> slides;
    for (const auto& block : group.track_blocks) {
        for (const auto& chain : block->slide_chains) {
            chain->judge = std::make_unique<Notes::SlideChainJudge>();
            // Skipping here also protects the count below, since size() - 1 on an empty list would
            // wrap to a huge number. The chain still has its judge.
            if (chain->nodes.empty()) {
                continue;
            }
            std::vector<Notes::SlideNote*> segments;
            Notes::SlideNote* previous = nullptr;
            // Segment i joins nodes i and i + 1, so four nodes carry at most three segments; any
            // beyond that are neither linked nor collected.
            const std::size_t count = std::min(chain->segments.size(), chain->nodes.size() - 1);
            for (std::size_t i = 0; i < count; ++i) {
                Notes::SlideNote& segment = *chain->segments[i];
                Notes::SlideNode& start = *chain->nodes[i];
                Notes::SlideNode& end = *chain->nodes[i + 1];
                segment.SetFirstOfChain(i == 0);
                // Null for the first segment, so links never cross from one chain to the next.
                segment.LinkAfter(previous);
                segment.SetNodes(&start, &end);
                segment.SetX(start.X(), end.X());
                segment.SetStartWidth(start.Width());
                segment.SetEndWidth(end.Width());
                segment.SetWidthEasing(segment.WidthEasing());
                segments.push_back(&segment);
                previous = &segment;
            }
            // Copied out first, because segments is moved into the judge afterwards.
            slides.insert(slides.end(), segments.begin(), segments.end());
            // Also sets each segment's chain judge and index, and its nodes' judge.
            chain->judge->SetSegments(std::move(segments));
        }
    }
    slides_.Build(slides);
}

void GroupRuntime::BuildSpeedMap(ChartGroup& group) {
    speed_map_.clear();
    for (const auto& event : group.speed_events) {
        speed_map_.push_back(event.get());
    }
    // Events at equal times keep their listed order, and EventAt then picks the last of them. The
    // time between them is 0, so the position does not jump.
    std::stable_sort(speed_map_.begin(), speed_map_.end(),
                     [](const SpeedEvent* a, const SpeedEvent* b) { return a->Time() < b->Time(); });
    // Gives the time from 0 to the first event a speed of 1. A first event at 0 or earlier needs
    // no such start.
    if (speed_map_.empty() || speed_map_.front()->Time() > 0) {
        auto start = std::make_unique<SpeedEvent>();
        start->SetTime(0);
        start->SetSpeedFactor(1.0f);
        start->SetGroupIndex(group_index_);
        speed_map_.insert(speed_map_.begin(), start.get());
        // The map holds only raw pointers, so the added event is owned here; moving the unique_ptr
        // does not change its address.
        added_events_.push_back(std::move(start));
    }
    // Each start position adds the distance covered since the event before. Factors 1, 2 and 0.5
    // at 0, 1000 and 3000 ms give starts of 0, 1000 and 5000, so PositionAt(3400) is 5000 + 0.5 *
    // 400 = 5200.
    speed_map_.front()->SetStartPosition(0.0);
    for (std::size_t i = 1; i < speed_map_.size(); ++i) {
        const SpeedEvent& before = *speed_map_[i - 1];
        const int elapsed = speed_map_[i]->Time() - before.Time();
        speed_map_[i]->SetStartPosition(before.StartPosition() +
                                        static_cast<double>(before.SpeedFactor()) * elapsed);
    }
}

const SpeedEvent* GroupRuntime::EventAt(int time_ms) const {
    if (speed_map_.empty()) {
        return nullptr;
    }
    // Finds the first event later than the time and steps back one, so an event applies from its
    // own millisecond on. A time before all events uses the first one.
    const auto after = std::upper_bound(speed_map_.begin(), speed_map_.end(), time_ms,
                                        [](int t, const SpeedEvent* event) { return t < event->Time(); });
    return after == speed_map_.begin() ? speed_map_.front() : *(after - 1);
}

double GroupRuntime::PositionAt(int time_ms) const {
    const SpeedEvent* event = EventAt(time_ms);
    if (event == nullptr) {
        return time_ms;
    }
    // Before the first event the difference is negative and the position runs backwards at that
    // event's speed: with factor 1 at 0, -200 ms gives -200.
    return event->StartPosition() + static_cast<double>(event->SpeedFactor()) * (time_ms - event->Time());
}

float GroupRuntime::SpeedAt(int time_ms) const {
    const SpeedEvent* event = EventAt(time_ms);
    return event == nullptr ? 1.0f : event->SpeedFactor();
}

void GroupRuntime::DisplayAt(int time_ms, Notes::INotePresenter* presenter) {
    if (!settings_->displayed || presenter == nullptr) {
        return;
    }
    // Computed once, so all collections draw from the same scroll position.
    const double position = PositionAt(time_ms);
    ForEachCollection(
        [&](auto& collection) { collection.Display(time_ms, position, *settings_, *presenter); });
}

void GroupRuntime::JudgeAt(int time_ms, Notes::INoteJudgeQueue* queue) {
    if (!settings_->judged) {
        return;
    }
    ForEachCollection([&](auto& collection) { collection.Judge(time_ms, *settings_, queue); });
}

int GroupRuntime::RestartAt(int time_ms) {
    // Runs for unjudged groups too, before the early return, since they may still be displayed.
    ForEachCollection([&](auto& collection) { collection.Restart(time_ms); });
    if (!settings_->judged) {
        return 0;
    }
    int judged = 0;
    auto count_judged = [&judged](const auto& notes) {
        for (const auto* note : notes) {
            judged += note->IsJudged() ? 1 : 0;
        }
    };
    count_judged(lane_taps_.Items());
    count_judged(track_taps_.Items());
    count_judged(catches_.Items());
    // A hook counts once, by its ending.
    for (const Notes::HookNote* hook : hooks_.Items()) {
        judged += hook->Ending().IsEndingJudged() ? 1 : 0;
    }
    for (const Notes::SlideNote* slide : slides_.Items()) {
        // Neighbouring segments share a node, so each counts its end and only the first adds its
        // start. Three segments thus count four nodes, each once.
        judged += slide->EndNode()->IsJudged() ? 1 : 0;
        judged += slide->IsFirstOfChain() && slide->StartNode()->IsJudged() ? 1 : 0;
    }
    return judged;
}

// Must count by the same rules as RestartAt, or its result would not fit this total. Two lane taps
// and one chain of three segments make 2 + 3 + 1 = 6; tracks count in neither.
int GroupRuntime::JudgementTotal() const {
    if (!settings_->judged) {
        return 0;
    }
    int total = static_cast<int>(lane_taps_.Items().size() + track_taps_.Items().size() +
                                 catches_.Items().size() + hooks_.Items().size() + slides_.Items().size());
    for (const Notes::SlideNote* slide : slides_.Items()) {
        total += slide->IsFirstOfChain() ? 1 : 0;
    }
    return total;
}

// Empties only the collections; the settings and the speed map stay, so PositionAt and SpeedAt
// still answer as before.
void GroupRuntime::Clear() {
    ForEachCollection([](auto& collection) { collection.Clear(); });
}

}  // namespace Lumivane::Gameplay::Chart

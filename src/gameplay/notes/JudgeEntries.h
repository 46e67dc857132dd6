#pragma once

// The records a note hands to the judgement queues when it enters its judging window (times in
// chart ms). The pointers refer to notes owned by the chart, which outlives the queues' entries:
// the queues are reset before a chart is rebuilt or unloaded. Plain values; main thread only.

namespace Lumivane::Gameplay::Notes {

class LaneTapNote;
class TrackTapNote;
class CatchNote;
class Track;
class HookNote;
class SlideNote;

struct LaneTapJudgeEntry {
    int deadline;  // note time + 150
    int time;
    int lane;
    LaneTapNote* note;
};

struct TrackTapJudgeEntry {
    int deadline;  // note time + 150
    int time;
    TrackTapNote* note;
};

struct CatchJudgeEntry {
    int deadline;  // note time + 125
    int time;
    Track* track;
    CatchNote* note;
    bool touched;
    int delta;  // ms, stored when the catch is touched
};

struct HookJudgeEntry {
    int window_start;  // time - 200
    int window_end;    // end time + 400
    int time;
    HookNote* hook;
};

struct SlideJudgeEntry {
    int window_start;  // time - 125 for a chain's first segment, else time
    int window_end;    // end time + 650
    int time;
    SlideNote* slide;
};

}  // namespace Lumivane::Gameplay::Notes

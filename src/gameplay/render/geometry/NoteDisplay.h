#pragma once

// The values the note visuals compute before they touch a view: the depth span of a track, the look
// of its judge line, the reference of a missed part, and the alphas and tints of hook and slide
// parts from their judge states. Pure functions of the note model; main thread only (they read
// notes).

#include "engine/math/Color.h"
#include "gameplay/notes/HookStates.h"
#include "gameplay/notes/SlideStates.h"

namespace Lumivane::Gameplay::Notes {
class HookChainState;
class HookNote;
class SlideChainJudge;
}  // namespace Lumivane::Gameplay::Notes

namespace Lumivane::Gameplay::Render {

class NoteDisplay {
  public:
    // The judge line opens over this long before its track starts.
    static constexpr int kJudgeLineLeadMs = 500;
    // Hook and slide highlights pulse with this period.
    static constexpr int kPulsePeriodMs = 850;

    struct TrackSpan {
        bool shown = false;
        // Edge depths before the draw limits (far pulled to the judge line while the track runs).
        float near = 0.0f;
        float far = 0.0f;
        float draw_near = 0.0f;
        float draw_length = 0.0f;
    };
    // From the depths of the track's start and end at chart time t.
    static TrackSpan TrackSpanAt(float start_depth,
                                 float end_depth,
                                 bool has_notes,
                                 int start_ms,
                                 int end_ms,
                                 int time_ms);

    struct JudgeLineLook {
        bool shown = false;
        // Share of the track width.
        float grow = 0.0f;
        float alpha = 0.0f;
    };
    static JudgeLineLook JudgeLineAt(bool has_notes, int start_ms, int end_ms, int time_ms);

    // A missed part keeps moving past the judge line at one scroll unit per ms from its own time,
    // whatever the group's speed does: the reference it is placed against from then on.
    static double MissedReference(double reference, double own_position, int own_time_ms, int time_ms);

    // 0 at `since`, 1 half a period later, back to 0 after a whole one.
    static float Pulse(int time_ms, int since_ms);

    // Alpha of a hook part from its chain's highlight.
    static float HookChainAlpha(const Notes::HookChainState& chain, int time_ms);
    // Alpha of a hook part that is not in a chain.
    static float HookHighlightAlpha(Notes::HookHighlightState highlight);
    // Alpha of slide parts from their chain judge (0.6 without one).
    static float SlideChainAlpha(const Notes::SlideChainJudge* judge, int time_ms);

    struct SlideBodyLook {
        Engine::Color tint;
        bool highlighted = false;
    };
    static SlideBodyLook SlideBodyAt(Notes::SlideBodyJudgeState state,
                                     const Notes::SlideChainJudge* judge,
                                     int time_ms);
};

}  // namespace Lumivane::Gameplay::Render

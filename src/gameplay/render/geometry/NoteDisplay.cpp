/*
 * Turns chart times, depths and judge states into the numbers that note visuals draw with. Nothing
 * is stored here: results follow from the arguments and the current state of the notes passed in.
 * Pulse and GraceFade supply the moving part of the chain alphas, and SlideBodyAt builds on
 * SlideChainAlpha. The levels meet at state changes: a pulse starts at the idle 0.6, and a grace
 * fade ends at the detached 0.4.
 */
#include "gameplay/render/geometry/NoteDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "gameplay/notes/HookChainState.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/render/geometry/TrackDepth.h"

namespace Lumivane::Gameplay::Render {

using Engine::Mathf;

NoteDisplay::TrackSpan NoteDisplay::TrackSpanAt(float start_depth,
                                                float end_depth,
                                                bool has_notes,
                                                int start_ms,
                                                int end_ms,
                                                int time_ms) {
    // A track with notes is cut just behind the judge line, where its notes are hit.
    const float cut = has_notes ? -0.5f : TrackDepth::kNear;
    float near = std::min(start_depth, end_depth);
    const float far = std::max(start_depth, end_depth);
    float pulled_far = far;
    // From the start on, the far edge is held at the judge line or beyond; the near edge is pulled
    // down to it only until the end time.
    if (has_notes && start_ms <= time_ms) {
        if (near >= 0.0f && end_ms >= time_ms) {
            near = 0.0f;
        }
        pulled_far = std::max(far, 0.0f);
    }
    TrackSpan span;
    // Tests the far edge as it was before the pull; a finished track, held at 0, would otherwise
    // stay shown.
    span.shown = near < TrackDepth::kFar && far >= cut;
    span.near = near;
    span.far = pulled_far;
    // Meaningful only when shown: a running track with notes from -30 to 120 is drawn from -5.5
    // over a length of 100.5, but a hidden one from 100 to 120 can get a negative length.
    span.draw_near = std::max(near, cut - 5.0f);
    span.draw_length = std::min(pulled_far, 95.0f) - span.draw_near;
    return span;
}

NoteDisplay::JudgeLineLook NoteDisplay::JudgeLineAt(bool has_notes, int start_ms, int end_ms, int time_ms) {
    JudgeLineLook look;
    look.shown = has_notes && start_ms - kJudgeLineLeadMs < time_ms && end_ms >= time_ms;
    if (!look.shown) {
        return look;
    }
    const float appear =
        Mathf::Clamp01(static_cast<float>(time_ms - start_ms + kJudgeLineLeadMs) / kJudgeLineLeadMs);
    // A cubic ease-out: 250 ms before the start, appear is 0.5 and grow is already 0.875.
    const float closed = 1.0f - appear;
    look.grow = 1.0f - closed * closed * closed;
    // The fade-out takes the last 300 ms, or the whole track if that is shorter; the minimum of 1
    // avoids dividing by zero. With 150 ms left of a long track, remain is 0.5 and the smoothstep
    // gives 0.5.
    const int span = std::min(std::max(end_ms - start_ms, 1), 300);
    const float remain = Mathf::Clamp01(static_cast<float>(end_ms - time_ms) / static_cast<float>(span));
    look.alpha = look.grow * (remain * remain * (3.0f - 2.0f * remain));
    return look;
}

// The part's own position minus this result is minus the time since own_time_ms, so 40 ms late
// means 40 units past the line.
double NoteDisplay::MissedReference(double reference, double own_position, int own_time_ms, int time_ms) {
    return own_time_ms < time_ms ? own_position + (time_ms - own_time_ms) : reference;
}

float NoteDisplay::Pulse(int time_ms, int since_ms) {
    // Time is counted in half periods, wrapped into 0 to 2 and folded into a triangle: 1275 ms
    // after since_ms, x is 3, u is 1 and the result is 1. The floor keeps u non-negative for
    // earlier times too.
    const double x = 2.0 * (static_cast<double>(time_ms) - since_ms) / kPulsePeriodMs;
    const double u = x - 2.0 * std::floor(x / 2.0);
    return Mathf::Clamp01(static_cast<float>(1.0 - std::fabs(u - 1.0)));
}

namespace {

// Falls from 0.6 to 0.4 over the grace window and is clamped outside it; an empty window counts as
// 1 ms long.
float GraceFade(int time_ms, int grace_start, int grace_end) {
    return 0.6f - 0.2f * Mathf::Clamp01(static_cast<float>(time_ms - grace_start) /
                                        static_cast<float>(std::max(grace_end - grace_start, 1)));
}

}  // namespace

float NoteDisplay::HookChainAlpha(const Notes::HookChainState& chain, int time_ms) {
    using Notes::HookHighlightState;
    switch (chain.Highlight()) {
        case HookHighlightState::Attached:
            return 0.6f + 0.4f * Pulse(time_ms, chain.AttachTime());
        case HookHighlightState::Detached: {
            const Notes::HookNote* grace = chain.LastInGrace();
            return grace != nullptr ? GraceFade(time_ms, grace->GraceStart(), grace->GraceEnd()) : 0.4f;
        }
        case HookHighlightState::LostFocus:
            return 0.25f;
        default:
            return 0.6f;
    }
}

float NoteDisplay::HookHighlightAlpha(Notes::HookHighlightState highlight) {
    using Notes::HookHighlightState;
    switch (highlight) {
        case HookHighlightState::Attached:
            return 1.0f;
        case HookHighlightState::Detached:
            return 0.4f;
        case HookHighlightState::LostFocus:
            return 0.25f;
        default:
            return 0.6f;
    }
}

float NoteDisplay::SlideChainAlpha(const Notes::SlideChainJudge* judge, int time_ms) {
    using Notes::SlideHighlightState;
    if (judge == nullptr) {
        return 0.6f;
    }
    switch (judge->Highlight()) {
        case SlideHighlightState::Attached:
            return 0.6f + 0.3f * Pulse(time_ms, judge->AttachTime());
        case SlideHighlightState::Detached:
            // The first segment found in either grace state sets the fade for the whole chain;
            // with none, the steady 0.4 applies.
            for (const Notes::SlideNote* segment : judge->Segments()) {
                const auto state = segment->BodyState();
                if (state == Notes::SlideBodyJudgeState::Grace1 ||
                    state == Notes::SlideBodyJudgeState::Grace2) {
                    return GraceFade(time_ms, segment->GraceStart(), segment->GraceEnd());
                }
            }
            return 0.4f;
        case SlideHighlightState::LostFocus:
            return 0.2f;
        default:
            return 0.6f;
    }
}

NoteDisplay::SlideBodyLook NoteDisplay::SlideBodyAt(Notes::SlideBodyJudgeState state,
                                                    const Notes::SlideChainJudge* judge,
                                                    int time_ms) {
    using Notes::SlideBodyJudgeState;
    // A failed body is grey whatever its chain does, so this comes before the judge is read.
    if (state == SlideBodyJudgeState::Failed) {
        return {{0.5f, 0.5f, 0.5f, 0.4f}, false};
    }
    const float alpha = SlideChainAlpha(judge, time_ms);
    bool highlighted = state == SlideBodyJudgeState::Active;
    if (state == SlideBodyJudgeState::Grace1 || state == SlideBodyJudgeState::Grace2) {
        // During grace the body stays highlighted only if the chain reports that it was held;
        // without a judge it is not.
        highlighted = judge != nullptr && judge->WasHeld();
    }
    return {{1.0f, 1.0f, 1.0f, alpha}, highlighted};
}

}  // namespace Lumivane::Gameplay::Render

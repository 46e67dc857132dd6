#pragma once

// The body of a hook or slide segment: its judge state since a chart time (ms) and, in a grace state,
// the window in which it can still be held again. Main thread only.

namespace Lumivane::Gameplay::Notes {

template <class State>
class NoteBody {
  public:
    State Get() const { return state_; }
    int Since() const { return since_; }
    int GraceStart() const { return grace_start_; }
    int GraceEnd() const { return grace_end_; }

    // Ignored when state and since are unchanged and no grace is asked for; a grace state opens
    // [since, since + grace length].
    void Set(State state, int since_ms, int grace_length_ms, bool grace) {
        if (state == state_ && since_ms == since_ && grace_length_ms == 0) {
            return;
        }
        state_ = state;
        since_ = since_ms;
        grace_start_ = grace ? since_ms : 0;
        grace_end_ = grace ? since_ms + grace_length_ms : 0;
    }
    // Unconditionally the state since a time, with no grace window.
    void Reset(State state, int since_ms) {
        state_ = state;
        since_ = since_ms;
        grace_start_ = 0;
        grace_end_ = 0;
    }

  private:
    State state_{};
    int since_ = 0;
    int grace_start_ = 0;
    int grace_end_ = 0;
};

}  // namespace Lumivane::Gameplay::Notes

#pragma once

// The exit code that the game's own flows settle during a run (start-up, --select, the UI script),
// kept by main, which outlives the run. The first failure's code stays. Main thread only.

namespace Lumivane::App {

struct RunOutcome {
    int exit_code = 0;

    void Fail(int code = 1) {
        if (exit_code == 0)
            exit_code = code;
    }
};

}  // namespace Lumivane::App

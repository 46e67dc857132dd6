#pragma once

// The headless calibration of lumivane-calibrate: the offset calibration panel made from its
// template in a scene of its own, its click track on the native library's offline mixer with the
// DSP clock and real time advancing together by a fixed step of 10 ms, and the scripted tapper as
// the player. The tapper starts a run on the tap area, taps each click it hears, and once the
// panel shows its result presses confirm; the run ends when the panel is gone. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "prefabs/offset_calibration/CalibrationResult.h"
#include "tools/calibrate/ScriptedTapper.h"

namespace Tools {

struct CalibrationRunOptions {
    ScriptedTapper::Options tapper;
    // The mix is written here when set.
    std::optional<std::string> audio_out;
};

struct CalibrationOutcome {
    Lumivane::Prefabs::Settings::CalibrationResult result;
    std::string hint;
    // What confirming handed to the callback; none when it handed nothing (no reliable result).
    std::optional<int> applied;
    std::vector<int> injected;
    // Real time of the tap that started the run, in ms after the panel was ready (the start of
    // the mix).
    long long start_tap_ms = 0;
};

class CalibrationRun {
  public:
    // The frame step, in whole ms so that uptime stamps and frame times agree exactly.
    static constexpr double kStepSeconds = 0.010;
    // The mix never grows past this, in seconds.
    static constexpr double kMixLimitSeconds = 60.0;

    // Throws std::runtime_error with a one-line reason when the audio cannot start, the panel fails
    // (its hint key in the message) or the run does not end in time.
    static CalibrationOutcome Run(const CalibrationRunOptions& options);
};

}  // namespace Tools

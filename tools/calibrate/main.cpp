// lumivane-calibrate: the offset calibration played headless by a scripted tapper, its result as JSON.

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/base/NumberFormat.h"
#include "engine/core/CommandLine.h"
#include "tools/calibrate/CalibrationRun.h"

namespace {

// Exit status for arguments that cannot be used; a run that fails gives 1.
constexpr int kUsageError = 2;
// Beyond this an offset or jitter is no tapping any more; it keeps the arithmetic far from overflow.
constexpr int kLimitMs = 100000;

// Hands the code back so that main can report and return in one statement. Messages go to stderr,
// leaving stdout to the JSON.
int Fail(const std::string& message, int code) {
    std::cerr << "lumivane-calibrate: " << message << '\n';
    return code;
}

// A whole number of ms within the limit, or none.
std::optional<int> WholeMs(const std::string* text, int minimum) {
    // Missing text, text that does not parse and values out of range all give none, so the caller
    // needs one check and words the message itself.
    int value = 0;
    if (text == nullptr || !Engine::NumberFormat::TryParseInt32(*text, value) || value < minimum ||
        value > kLimitMs)
        return std::nullopt;
    return value;
}

// JSON has no NaN or infinity, so a median or deviation without a finite value is written as null.
nlohmann::ordered_json NumberOrNull(double value) {
    return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    Engine::CommandLine command_line(
        "lumivane-calibrate",
        "Runs the offset calibration headless on the offline mixer: a scripted tapper taps each click it "
        "hears at its offset (plus seeded jitter), and the panel's result is printed as JSON.");
    command_line.AddOption("tapper-offset", "MS",
                           "how late the tapper taps each click, in whole ms (default 0)");
    command_line.AddOption("jitter", "MS",
                           "adds a whole number of ms from [-MS, MS] to each tap (needs --seed)");
    command_line.AddOption("seed", "N", "seeds the jitter's generator");
    command_line.AddOption("audio-out", "OUT.wav", "writes the offline mix of the run (60 s at most)");
    command_line.AddFlag("help", "prints this help");
    if (!command_line.Parse(argc, argv))
        return Fail(command_line.Error() + " (see --help)", kUsageError);
    // Checked before the option values, so help is printed with status 0 even beside a bad offset.
    if (command_line.Has("help")) {
        std::cout << command_line.Help();
        return 0;
    }

    Tools::CalibrationRunOptions options;
    if (command_line.Has("tapper-offset")) {
        // A negative offset is allowed: -20 taps 20 ms ahead of each click.
        const std::optional<int> offset = WholeMs(command_line.Value("tapper-offset"), -kLimitMs);
        if (!offset)
            return Fail("--tapper-offset takes a whole number of milliseconds", kUsageError);
        options.tapper.offset_ms = *offset;
    }
    // True when just one of the two is given. Jitter without a seed is refused rather than
    // silently run with seed 0.
    if (command_line.Has("jitter") != command_line.Has("seed"))
        return Fail("--jitter and --seed go together", kUsageError);
    // After the check above, jitter being present means the seed is too, which the dereference of
    // its value relies on.
    if (command_line.Has("jitter")) {
        const std::optional<int> jitter = WholeMs(command_line.Value("jitter"), 0);
        std::uint32_t seed = 0;
        std::int64_t seed_value = 0;
        if (!jitter)
            return Fail("--jitter takes a whole number of milliseconds, 0 or more", kUsageError);
        // Read as 64 bits because the upper half of the seed range does not fit a signed 32-bit
        // integer. The range check must precede the cast, which would turn -1 into 4294967295 and
        // 4294967296 into 0.
        if (!Engine::NumberFormat::TryParseInt64(*command_line.Value("seed"), seed_value) || seed_value < 0 ||
            seed_value > 0xFFFFFFFFll)
            return Fail("--seed takes a whole number from 0 to 4294967295", kUsageError);
        seed = static_cast<std::uint32_t>(seed_value);
        options.tapper.jitter_ms = *jitter;
        options.tapper.seed = seed;
    }
    if (const std::string* out = command_line.Value("audio-out"))
        options.audio_out = *out;

    Tools::CalibrationOutcome outcome;
    // An exception from the run ends here as one line on stderr, with no JSON printed.
    try {
        outcome = Tools::CalibrationRun::Run(options);
    } catch (const std::exception& error) {
        return Fail(error.what(), 1);
    }
    const auto& result = outcome.result;
    // The ordered type keeps the keys as listed here. A null "applied" means confirming handed
    // over nothing, which differs from an applied offset of 0.
    nlohmann::ordered_json json = {
        {"suggested", result.Suggested},
        {"reliable", result.Reliable()},
        {"measured", result.Measured},
        {"kept", result.Kept},
        {"median", NumberOrNull(result.Median)},
        {"mad", NumberOrNull(result.Mad)},
        {"applied",
         outcome.applied ? nlohmann::ordered_json(*outcome.applied) : nlohmann::ordered_json(nullptr)},
        {"injected", outcome.injected},
        {"hint", outcome.hint},
        {"taps", result.Taps},
        {"startTapMs", outcome.start_tap_ms},
    };
    std::cout << json.dump(2) << '\n';
    // An unreliable result also exits with 0; scripts have to read "reliable" to tell.
    return 0;
}

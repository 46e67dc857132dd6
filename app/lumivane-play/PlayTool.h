#pragma once

// lumivane-play: plays one chart headless through the chart service and the judgement pipeline on a
// fixed frame step, from the lead-in until every note is judged or past its window (or a given
// time), and prints the play's outcome as one JSON object. With --audio it plays the chart on its
// song through the gameplay manager instead (see SongPlay). Bad arguments or a bad chart print one
// line on the error stream and give exit code 2; a result that --save cannot store gives 1. Its flags
// are parsed by the engine's command line like every other tool's. Main thread only.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lumivane-play/PlayOutcome.h"
#include "app/lumivane-play/PlaySaver.h"
#include "app/lumivane-play/SongPlay.h"
#include "app/lumivane-play/TouchScript.h"
#include "engine/core/CommandLine.h"
#include "engine/math/Vector2.h"
#include "gameplay/chart/Chart.h"

namespace Lumivane::App {

class PlayTool {
  public:
    static constexpr int kUsageError = 2;

    PlayTool(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // The arguments as main gets them, the program name first.
    int Run(int argc, const char* const* argv);

  private:
    struct Options {
        std::string chart_path;
        bool automatic = false;
        double step_ms = 1000.0 / 60.0;
        std::optional<int> until_ms;
        // Set by --save: where and as which chart the result is stored.
        std::optional<PlaySaver::Options> save;
        // Set with --audio: the play runs on the song through the gameplay manager.
        std::optional<SongPlayOptions> song;
        // --touches: the touch script fed through the scripted touch proxy.
        std::optional<std::string> touches_path;
        std::vector<TouchEvent> touches;
        // --screen WxH: the screen the touches and printed points are in, pixels.
        Engine::Vector2 screen{2400.0f, 1080.0f};
        bool print_lanes = false;
        // --print-track-point I MS X.
        struct TrackPoint {
            int track;
            int time_ms;
            float across;
        };
        std::optional<TrackPoint> print_track_point;
    };

    static Engine::CommandLine MakeCommandLine();
    // Null after printing the reason.
    std::optional<Options> Parse(const Engine::CommandLine& command_line);
    // --audio and the options that go with it; false after printing the reason.
    bool ParseSong(const Engine::CommandLine& command_line, Options& options);
    // --save and the chart it saves for; false after printing the reason.
    bool ParseSave(const Engine::CommandLine& command_line, Options& options);
    // The play on a hand-stepped clock; null after printing the reason.
    std::optional<PlayOutcome> RunStepped(const Options& options,
                                          std::unique_ptr<Gameplay::Chart::Chart> chart);
    // Prints the screen point across a track of the chart at a time.
    int PrintTrackPoint(const Options& options, std::unique_ptr<Gameplay::Chart::Chart> chart);
    void PrintLanes(Engine::Vector2 screen);
    int Fail(const std::string& message);

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace Lumivane::App

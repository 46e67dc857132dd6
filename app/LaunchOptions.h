#pragma once

// The game's command line: what was asked for, checked and converted, and the --help text.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CommandLine;
}

namespace Lumivane::App {

// A play of one chart in the gameplay scene (--play), instead of the game's own flow.
struct PlayOptions {
    // A PNG written at the first frame whose chart time has reached time_ms.
    struct Screenshot {
        int time_ms = 0;
        std::string path;
    };
    // A chart file, or the location of a bundled chart ("lumen-drift/hard").
    std::string chart;
    // The song's sound file; empty plays a silent song as long as the chart.
    std::string audio;
    // Judged automatically instead of by touch.
    bool automatic = false;
    // Touch judging takes the mouse as one more pointer (the mouse judge) instead of as a finger.
    bool mouse_judge = false;
    // Headless: a touch script whose pointer 0 is played as the left mouse button.
    std::string mouse_script;
    // In order of time.
    std::vector<Screenshot> screenshots;
    // Open the pause menu at this chart time and leave it open.
    std::optional<int> pause_at_ms;
};

// A headless run without --frames can go on for ever: its --audio-out file stops at an hour
// (about 1.4 GB of 48 kHz float stereo) rather than fill the disk.
inline constexpr double kMixLimitSeconds = 3600.0;

struct LaunchOptions {
    bool help = false;
    bool headless = false;
    // Headless without GL: nothing is drawn (the null platform).
    bool no_render = false;
    // Size of the window or of the headless frame, in pixels.
    int width = 1920;
    int height = 1080;
    // A PNG of the frame whose frame count is screenshot_frame, written to screenshot_path.
    std::optional<std::int64_t> screenshot_frame;
    std::string screenshot_path;
    std::optional<PlayOptions> play;
    // After start-up: the chart to play (--select) or the scene to open (--start-scene); empty: none.
    std::string select;
    std::string start_scene;
    // Every play of the run judges automatically.
    bool automatic = false;
    // Test only: the first result scene fails its readiness.
    bool fail_result_ready_once = false;
    // A UI script that drives the run; empty: none.
    std::string ui_script;
    // With headless: the mix of the whole run goes to this WAV file.
    std::string audio_out;
    // Frames to run before quitting; none runs until the game quits.
    std::optional<std::int64_t> frames;
    // Seconds per frame; 0 follows the real clock. Headless runs default to 1/60.
    double fixed_step_seconds = 0.0;
    // Where the local database and settings live, and where the content packages are read from;
    // empty means the default places.
    std::string data_dir;
    std::string content_root;
    // The device identifier the database key is derived from; empty means this machine's own.
    std::string device_id;
    // The account service's base address; empty keeps the build's.
    std::string account_url;
    // The game's web site (version and changelog); empty means none.
    std::string site_url;

    // Fills options from the arguments; false with error set when they are not usable.
    static bool Parse(int argc, const char* const* argv, LaunchOptions& options, std::string& error);
    static std::string Help();

  private:
    static bool ParsePlay(const Engine::CommandLine& command_line,
                          LaunchOptions& options,
                          std::string& error);
    // Fills the places and addresses that no flag gave from the configuration file: the named one
    // (which must exist) or the default one (if it exists).
    static bool ApplyConfigFile(const std::string* named_file, LaunchOptions& options, std::string& error);
};

}  // namespace Lumivane::App

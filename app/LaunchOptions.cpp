/*
 * Turns the command line and an optional config file into LaunchOptions, or into a one-line error.
 * Parse reads the general flags first, because ParsePlay checks its own options against the
 * headless and no-render settings already stored. The config file comes last and fills only what
 * the flags left empty. Each step returns false at the first problem with the reason in error, and
 * by then options may be partly filled, so a caller should use them only after true.
 */
#include "LaunchOptions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/CommandLine.h"
#include "global/config/GameConfig.h"

namespace Lumivane::App {
namespace {

// Written with doubles, since 1 / 60 in whole numbers would be 0.
constexpr double kDefaultHeadlessStepSeconds = 1.0 / 60.0;

// Help and Parse both build their parser from this table, so the printed text and the accepted
// options stay in step. The names are plain strings that Parse and ParsePlay look up again; a
// rename has to be made in both places.
Engine::CommandLine MakeCommandLine() {
    Engine::CommandLine command_line("lumivane", "A touch-screen rhythm game.");
    command_line.AddFlag("help", "Print this text and exit.");
    command_line.AddFlag("headless",
                         "Run without a window or sound card, at a fixed time step, drawing offscreen.");
    command_line.AddFlag("no-render", "With --headless, draw nothing (no GL context is made).");
    command_line.AddOption("size", "WxH", "Window or frame size in pixels (default: 1920x1080).");
    // The last argument is the number of values the option takes: the frame number and the file
    // name, read back together through Values.
    command_line.AddOption("screenshot-frame", "N OUT.png", "Write a PNG of frame N to OUT.png.", 2);
    command_line.AddOption(
        "play", "CHART",
        "Play CHART (a chart file or a bundled chart's location, e.g. lumen-drift/hard) in "
        "the gameplay scene; with --headless the run ends once the play and its clear "
        "banner are over.");
    command_line.AddOption("audio", "SONG",
                           "With --play, the song's sound file (default: a silent song as long as "
                           "the chart).");
    command_line.AddFlag("auto", "Judge every play of the run automatically instead of by touch.");
    command_line.AddFlag("fail-result-ready-once",
                         "Test only: the first result scene of the run fails its readiness, so its change "
                         "rolls back.");
    command_line.AddOption("select", "CHART",
                           "Once start-up completes, play the bundled chart at CHART (e.g. lumen-drift/hard) "
                           "as song select would, through the loading screen.");
    command_line.AddOption("start-scene", "NAME",
                           "Once start-up completes, open the scene NAME through the loading screen.");
    command_line.AddOption("ui-script", "FILE",
                           "Drive the game with the steps of FILE (see docs/ui-scripts.md); the run exits 0 "
                           "after the last step, or 1 with FILE:LINE: reason at the first that fails.");
    command_line.AddFlag("mouse-judge",
                         "With --play, judge the mouse as one more pointer (no input delay) instead of "
                         "as a finger.");
    command_line.AddOption("mouse-script", "FILE",
                           "With --play --mouse-judge --headless, play pointer 0 of a touch script "
                           "(lumivane-play's format) as the left mouse button, through the window's "
                           "event queue.");
    // Each use adds two more values to one flat list, which ParsePlay walks in pairs.
    command_line.AddRepeatedOption(
        "screenshot-at", "MS OUT.png",
        "With --play, write a PNG of the first frame whose chart time has reached MS "
        "(repeatable).",
        2);
    command_line.AddOption("pause-at", "MS",
                           "With --play, open the pause menu at chart time MS and leave it open (with "
                           "--headless, --frames ends the run).");
    command_line.AddOption("audio-out", "OUT.wav",
                           "With --headless, write the mix of the whole run (every sound of the game) to "
                           "OUT.wav, an hour of it at most.");
    command_line.AddOption("frames", "N", "Quit after N frames (default: run until the game quits).");
    command_line.AddOption("fixed-step", "SECONDS",
                           "Advance the clock by exactly SECONDS per frame (default with --headless: 1/60).");
    command_line.AddOption("data-dir", "DIR", "Keep the local database and settings in DIR.");
    command_line.AddOption("content-root", "DIR", "Read the content packages from DIR.");
    command_line.AddOption("device-id", "TEXT",
                           "Derive the database key from TEXT instead of this machine's id.");
    command_line.AddOption(
        "config", "FILE",
        "Read the data folder, content root, device id, account and site addresses from FILE (default: "
        "$XDG_CONFIG_HOME/lumivane/config.json, if it exists); flags win over it.");
    command_line.AddOption("account-url", "URL",
                           "Use the account service at URL (https://, or http:// to this machine).");
    command_line.AddOption("site-url", "URL",
                           "Ask the game's web site at URL (https://, or http:// to this machine) for the "
                           "newest version and the changelog; any other address means no site.");
    return command_line;
}

}  // namespace

std::string LaunchOptions::Help() {
    return MakeCommandLine().Help();
}

bool LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& options, std::string& error) {
    Engine::CommandLine command_line = MakeCommandLine();
    if (!command_line.Parse(argc, argv)) {
        error = command_line.Error();
        return false;
    }
    // Help does not cut the parse short. With --help --no-render, this field is set and the call
    // still returns false, because --no-render lacks --headless.
    options.help = command_line.Has("help");
    options.headless = command_line.Has("headless");
    options.no_render = command_line.Has("no-render");
    if (options.no_render && !options.headless) {
        error = "--no-render needs --headless";
        return false;
    }
    if (const std::string* size = command_line.Value("size")) {
        // For 1280x720 the x is at index 4, so the parts are "1280" and "720". The search is for a
        // lower-case x; 1280X720 is refused.
        const std::size_t x = size->find('x');
        std::int64_t width = 0;
        std::int64_t height = 0;
        // The test for a missing x has to come first, because the later operands cut the text at
        // that position. The upper limit also keeps the casts to int below from losing digits.
        if (x == std::string::npos || !Engine::NumberFormat::TryParseInt64(size->substr(0, x), width) ||
            !Engine::NumberFormat::TryParseInt64(size->substr(x + 1), height) || width < 1 || height < 1 ||
            width > 16384 || height > 16384) {
            error = "--size takes WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + *size + "'";
            return false;
        }
        options.width = static_cast<int>(width);
        options.height = static_cast<int>(height);
    }
    // Frame numbers start at 1, so 0 is refused. The check against --no-render uses the flag
    // stored above.
    if (const std::vector<std::string>* shot = command_line.Values("screenshot-frame")) {
        std::int64_t frame = 0;
        if (!Engine::NumberFormat::TryParseInt64((*shot)[0], frame) || frame < 1) {
            error = "--screenshot-frame takes a frame number from 1, not '" + (*shot)[0] + "'";
            return false;
        }
        if (options.no_render) {
            error = "--screenshot-frame cannot be used with --no-render";
            return false;
        }
        options.screenshot_frame = frame;
        options.screenshot_path = (*shot)[1];
    }
    if (const std::string* select = command_line.Value("select"))
        options.select = *select;
    if (const std::string* scene = command_line.Value("start-scene"))
        options.start_scene = *scene;
    if (const std::string* script = command_line.Value("ui-script"))
        options.ui_script = *script;
    // This flag works without --play as well; ParsePlay reads it again for the play's own
    // settings.
    options.automatic = command_line.Has("auto");
    options.fail_result_ready_once = command_line.Has("fail-result-ready-once");
    // Both name what follows start-up, and only one can open. The test is on empty text, so an
    // option given an empty value counts as not given.
    if (!options.select.empty() && !options.start_scene.empty()) {
        error = "--select and --start-scene cannot be used together";
        return false;
    }
    // The parser is asked directly because options.play is not filled until ParsePlay runs. A UI
    // script may be combined with --select or --start-scene, but not with --play.
    if (command_line.Has("play") &&
        (!options.select.empty() || !options.start_scene.empty() || !options.ui_script.empty())) {
        error = "--play cannot be used with --select, --start-scene or --ui-script";
        return false;
    }
    // This must stay below the reading of --headless and --no-render, which ParsePlay takes from
    // options.
    if (!ParsePlay(command_line, options, error))
        return false;
    if (const std::string* audio_out = command_line.Value("audio-out")) {
        if (!options.headless) {
            error = "--audio-out needs --headless";
            return false;
        }
        options.audio_out = *audio_out;
    }
    if (const std::string* frames = command_line.Value("frames")) {
        std::int64_t count = 0;
        if (!Engine::NumberFormat::TryParseInt64(*frames, count) || count < 0) {
            error = "--frames takes a whole number of frames, not '" + *frames + "'";
            return false;
        }
        options.frames = count;
    }
    // The default is set first so that the flag can replace it in either mode: headless without
    // the flag gives 1/60, windowed gives 0.0, and --fixed-step 0.02 gives 0.02 in both.
    options.fixed_step_seconds = options.headless ? kDefaultHeadlessStepSeconds : 0.0;
    if (const std::string* step = command_line.Value("fixed-step")) {
        double seconds = 0.0;
        // The finite check is what stops NaN, for which both range comparisons are false.
        if (!Engine::NumberFormat::TryParseDouble(*step, seconds) || !std::isfinite(seconds) ||
            seconds <= 0.0 || seconds > 1.0) {
            error = "--fixed-step takes seconds above 0 and at most 1, not '" + *step + "'";
            return false;
        }
        options.fixed_step_seconds = seconds;
    }
    if (const std::string* dir = command_line.Value("data-dir"))
        options.data_dir = *dir;
    if (const std::string* dir = command_line.Value("content-root"))
        options.content_root = *dir;
    if (const std::string* id = command_line.Value("device-id"))
        options.device_id = *id;
    if (const std::string* url = command_line.Value("account-url"))
        options.account_url = *url;
    if (const std::string* url = command_line.Value("site-url"))
        options.site_url = *url;
    // The file is applied after all flags have been stored, since an empty field is the sign that
    // no flag set it.
    return ApplyConfigFile(command_line.Value("config"), options, error);
}

bool LaunchOptions::ParsePlay(const Engine::CommandLine& command_line,
                              LaunchOptions& options,
                              std::string& error) {
    const std::string* chart = command_line.Value("play");
    if (chart == nullptr) {
        // Without --play, any of these options is an error rather than being ignored, and the
        // message names the first one found in this order. For example, --audio song.ogg alone
        // gives "--audio needs --play".
        for (const char* name : {"audio", "mouse-judge", "mouse-script", "screenshot-at", "pause-at"}) {
            if (command_line.Has(name)) {
                error = std::string("--") + name + " needs --play";
                return false;
            }
        }
        return true;
    }
    // The settings are gathered in a local object and moved into options only after every check
    // has passed, so a failure leaves options.play as it was.
    PlayOptions play;
    play.chart = *chart;
    if (const std::string* audio = command_line.Value("audio"))
        play.audio = *audio;
    play.automatic = command_line.Has("auto");
    play.mouse_judge = command_line.Has("mouse-judge");
    if (const std::string* script = command_line.Value("mouse-script")) {
        // The script's clicks go through the window platform's event queue.
        if (!play.mouse_judge || !options.headless || options.no_render) {
            error = "--mouse-script needs --mouse-judge and --headless, without --no-render";
            return false;
        }
        play.mouse_script = *script;
    }
    if (const std::vector<std::string>* shots = command_line.Values("screenshot-at")) {
        if (options.no_render) {
            error = "--screenshot-at cannot be used with --no-render";
            return false;
        }
        // The list alternates times and paths: 500, a.png, 200, b.png gives one shot at i = 0 and
        // another at i = 2. The loop condition keeps i + 1 inside the list.
        for (std::size_t i = 0; i + 1 < shots->size(); i += 2) {
            std::int64_t time_ms = 0;
            // The range is tested in 64 bits before the cast to int: 3000000000 is refused, while
            // a negative time such as -500 is accepted.
            if (!Engine::NumberFormat::TryParseInt64((*shots)[i], time_ms) ||
                time_ms < std::numeric_limits<int>::min() || time_ms > std::numeric_limits<int>::max()) {
                error = "--screenshot-at takes a chart time in whole milliseconds, not '" + (*shots)[i] + "'";
                return false;
            }
            play.screenshots.push_back({static_cast<int>(time_ms), (*shots)[i + 1]});
        }
        // ChartPlay steps through the shots with a cursor that only moves forward, so they must be
        // in order of time. The stable sort keeps shots for the same time in the order they were
        // given.
        std::stable_sort(play.screenshots.begin(), play.screenshots.end(),
                         [](const auto& a, const auto& b) { return a.time_ms < b.time_ms; });
    }
    if (const std::string* pause_at = command_line.Value("pause-at")) {
        std::int64_t time_ms = 0;
        if (!Engine::NumberFormat::TryParseInt64(*pause_at, time_ms) ||
            time_ms < std::numeric_limits<int>::min() || time_ms > std::numeric_limits<int>::max()) {
            error = "--pause-at takes a chart time in whole milliseconds, not '" + *pause_at + "'";
            return false;
        }
        // The menu stays open, so the play never ends by itself.
        if (options.headless && !command_line.Has("frames")) {
            error = "--pause-at with --headless needs --frames N";
            return false;
        }
        play.pause_at_ms = static_cast<int>(time_ms);
    }
    options.play = std::move(play);
    return true;
}

bool LaunchOptions::ApplyConfigFile(const std::string* named_file,
                                    LaunchOptions& options,
                                    std::string& error) {
    // A file named by --config replaces the default one; the two are not merged. There may be no
    // default path at all, and then the options stay as the flags left them.
    const std::optional<std::filesystem::path> file = named_file != nullptr
                                                          ? std::optional<std::filesystem::path>(*named_file)
                                                          : GlobalManager::GameConfig::DefaultPath();
    if (!file)
        return true;
    GlobalManager::GameConfig config;
    try {
        // The second argument tells Load whether the user named the file, since the default one is
        // used only if it exists.
        config = GlobalManager::GameConfig::Load(*file, named_file != nullptr);
    } catch (const Engine::Exception& failure) {
        error = failure.what();
        return false;
    }
    // A flag wins because its field is no longer empty: with --data-dir /a and /b in the file, the
    // result is /a. A flag given an empty value looks unset, so the file's value is taken.
    const auto fill = [](std::string& option, const std::optional<std::string>& value) {
        if (option.empty() && value)
            option = *value;
    };
    fill(options.data_dir, config.data_dir);
    fill(options.content_root, config.content_root);
    fill(options.device_id, config.device_id);
    fill(options.account_url, config.account_url);
    fill(options.site_url, config.site_url);
    return true;
}

}  // namespace Lumivane::App

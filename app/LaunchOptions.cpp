#include "LaunchOptions.h"

#include <cmath>

#include "engine/base/NumberFormat.h"
#include "engine/core/CommandLine.h"

namespace Lumivane::App {
namespace {

constexpr double kDefaultHeadlessStepSeconds = 1.0 / 60.0;

Engine::CommandLine MakeCommandLine() {
    Engine::CommandLine command_line("lumivane", "A touch-screen rhythm game.");
    command_line.AddFlag("help", "Print this text and exit.");
    command_line.AddFlag("headless", "Run without a window or sound card, at a fixed time step.");
    command_line.AddOption("frames", "N", "Quit after N frames (default: run until the game quits).");
    command_line.AddOption("fixed-step", "SECONDS",
                           "Advance the clock by exactly SECONDS per frame (default with --headless: 1/60).");
    command_line.AddOption("data-dir", "DIR", "Keep the local database and settings in DIR.");
    command_line.AddOption("content-root", "DIR", "Read the content packages from DIR.");
    command_line.AddOption("device-id", "TEXT",
                           "Derive the database key from TEXT instead of this machine's id.");
    command_line.AddOption("account-url", "URL",
                           "Use the account service at URL (https://, or http:// to this machine).");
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
    options.help = command_line.Has("help");
    options.headless = command_line.Has("headless");
    if (const std::string* frames = command_line.Value("frames")) {
        std::int64_t count = 0;
        if (!Engine::NumberFormat::TryParseInt64(*frames, count) || count < 0) {
            error = "--frames takes a whole number of frames, not '" + *frames + "'";
            return false;
        }
        options.frames = count;
    }
    options.fixed_step_seconds = options.headless ? kDefaultHeadlessStepSeconds : 0.0;
    if (const std::string* step = command_line.Value("fixed-step")) {
        double seconds = 0.0;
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
    return true;
}

}  // namespace Lumivane::App

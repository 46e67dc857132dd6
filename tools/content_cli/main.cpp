// lumivane-content check [--content-root DIR]: reads a content root as the game's start-up reads
// it and checks what the menus and plays will ask of it (see ContentCheck). Prints one summary
// line per package, table and metadata root; exits 0 when everything holds, else prints each
// fault as "ASSET: message" and exits 1. Exit 2 for a bad command line.

#include <iostream>
#include <string>
#include <string_view>

#include "ContentCheck.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/resources/Resources.h"

namespace {

constexpr std::string_view kCheckScene = "Content Check";

Engine::CommandLine MakeCommandLine() {
    Engine::CommandLine command_line(
        "lumivane-content check",
        "Check a content root as the game's start-up reads it: the four packages, "
        "the localisation table and the level, character and tutorial metadata.");
    command_line.AddFlag("help", "Print this text and exit.");
    command_line.AddOption("content-root", "DIR", "Check the content root DIR (default: the built content).");
    return command_line;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::CommandLine command_line = MakeCommandLine();
    if (argc < 2 || std::string_view(argv[1]) != "check") {
        const bool help = argc >= 2 && std::string_view(argv[1]) == "--help";
        (help ? std::cout : std::cerr) << command_line.Help();
        return help ? 0 : 2;
    }
    // The subcommand stands where the parser expects the program's name.
    if (!command_line.Parse(argc - 1, argv + 1)) {
        std::cerr << command_line.Error() << "\n" << command_line.Help();
        return 2;
    }
    if (command_line.Has("help")) {
        std::cout << command_line.Help();
        return 0;
    }
    const std::string* root = command_line.Value("content-root");
    Engine::Resources::SetRoot(root != nullptr ? *root : LUMIVANE_CONTENT_ROOT);
    Engine::Log::SetQuiet(true);

    Engine::NullPlatform platform;
    Engine::SceneRegistry::Register("Tools/" + std::string(kCheckScene) + ".scene", [](Engine::Scene) {});
    Engine::Application application(platform);
    application.Start(kCheckScene);
    Tools::ContentCheck check;
    Engine::Task<void> running = check.RunAsync({});
    while (!running.IsCompleted())
        application.RunFrame();
    application.Shutdown();

    for (const std::string& line : check.Summary())
        std::cout << line << "\n";
    for (const std::string& line : check.Errors())
        std::cout << line << "\n";
    return check.Errors().empty() ? 0 : 1;
}

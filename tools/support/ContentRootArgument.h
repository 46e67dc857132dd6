#pragma once

// The command line that every content tool shares: --out DIR names the content root to write
// into, and --help prints the usage. Parse gives the folder, or the exit code the tool returns
// at once (0 after --help, 2 for a bad or missing argument).

#include <filesystem>
#include <iostream>
#include <string>
#include <variant>

#include "engine/core/CommandLine.h"

namespace Tools {

inline std::variant<std::filesystem::path, int> ParseContentRootArgument(int argc,
                                                                         char** argv,
                                                                         const std::string& usage,
                                                                         const std::string& description) {
    Engine::CommandLine command_line(usage, description);
    command_line.AddFlag("help", "Shows this text.");
    command_line.AddOption("out", "DIR", "The content root to write into.");
    if (!command_line.Parse(argc, argv)) {
        std::cerr << command_line.Error() << "\n" << command_line.Help();
        return 2;
    }
    const std::string* out = command_line.Value("out");
    if (command_line.Has("help") || out == nullptr) {
        std::cout << command_line.Help();
        return command_line.Has("help") ? 0 : 2;
    }
    return std::filesystem::path(*out);
}

}  // namespace Tools

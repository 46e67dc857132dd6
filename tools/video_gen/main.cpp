// lumivane-video-gen --out DIR: encodes the menu's background clip into the streaming assets of
// the content root DIR.

#include <filesystem>
#include <iostream>

#include "tools/support/ContentRootArgument.h"
#include "tools/video_gen/ClipEncoder.h"

int main(int argc, char** argv) {
    const auto parsed = Tools::ParseContentRootArgument(
        argc, argv, "lumivane-video-gen --out DIR",
        "Encodes the menu's background clip (a few seconds of moving light) into "
        "StreamingAssets/menu-background.mp4 under the content root DIR.");
    // The variant holds an exit code after --help or a bad or missing argument; past this return
    // it holds the path, so the std::get below cannot throw.
    if (const int* exit_code = std::get_if<int>(&parsed))
        return *exit_code;
    const std::filesystem::path folder = std::get<std::filesystem::path>(parsed) / "StreamingAssets";
    // Write opens the file with avio_open, which does not create missing folders, so the folder
    // must exist first; an existing one is kept.
    std::filesystem::create_directories(folder);
    std::string error;
    if (!Tools::ClipEncoder::Write(folder / "menu-background.mp4", error)) {
        std::cerr << "lumivane-video-gen: " << error << "\n";
        return 1;
    }
    return 0;
}

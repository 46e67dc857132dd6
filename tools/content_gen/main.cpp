// lumivane-content-gen --out DIR: writes the bundled songs and hit sounds under the content root DIR.

#include <array>
#include <filesystem>
#include <iostream>

#include "engine/core/CommandLine.h"
#include "tools/content_gen/SongSynth.h"

namespace {

// Whole-millisecond beats keep the hand-written charts exactly on the grid.
const std::array<Tools::SongSpec, 3> kSongs{{
    {"lumen-drift.wav", 100.0, 26, 45, 0x1u},
    {"circuit-bloom.wav", 125.0, 34, 43, 0x2u},
    {"vane-runner.wav", 150.0, 42, 40, 0x3u},
}};

bool Write(const std::filesystem::path& path, const std::vector<float>& samples, int channels) {
    std::filesystem::create_directories(path.parent_path());
    if (!Tools::SongSynth::WriteWav(path.string(), samples, channels)) {
        std::cerr << "lumivane-content-gen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::CommandLine command_line("lumivane-content-gen --out DIR",
                                     "Writes the bundled songs (Audios/) and the tap and catch sounds "
                                     "(Lumivane/HitSounds/) under the content root DIR.");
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
    const std::filesystem::path root(*out);
    bool ok = true;
    for (const Tools::SongSpec& song : kSongs) {
        ok = Write(root / "Audios" / song.file, Tools::SongSynth::RenderSong(song), 2) && ok;
    }
    ok = Write(root / "Lumivane" / "HitSounds" / "tap.wav", Tools::SongSynth::RenderTap(), 1) && ok;
    ok = Write(root / "Lumivane" / "HitSounds" / "catch.wav", Tools::SongSynth::RenderCatch(), 1) && ok;
    return ok ? 0 : 1;
}

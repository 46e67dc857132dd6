// lumivane-content-gen --out DIR: writes the bundled songs and hit sounds under the content root DIR.

#include <filesystem>
#include <iostream>

#include "tools/content_gen/Catalogue.h"
#include "tools/content_gen/SongSynth.h"
#include "tools/support/ContentRootArgument.h"

namespace {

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
    const auto parsed =
        Tools::ParseContentRootArgument(argc, argv, "lumivane-content-gen --out DIR",
                                        "Writes the bundled songs (Audios/) and the tap and catch sounds "
                                        "(Lumivane/HitSounds/) under the content root DIR.");
    if (const int* exit_code = std::get_if<int>(&parsed))
        return *exit_code;
    const std::filesystem::path& root = std::get<std::filesystem::path>(parsed);
    bool ok = true;
    for (const Tools::SongSpec& song : Tools::Catalogue::Songs()) {
        ok = Write(root / "Audios" / (song.name + ".wav"), Tools::SongSynth::RenderSong(song), 2) && ok;
    }
    ok = Write(root / "Lumivane" / "HitSounds" / "tap.wav", Tools::SongSynth::RenderTap(), 1) && ok;
    ok = Write(root / "Lumivane" / "HitSounds" / "catch.wav", Tools::SongSynth::RenderCatch(), 1) && ok;
    return ok ? 0 : 1;
}

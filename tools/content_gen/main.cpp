// lumivane-content-gen --out DIR: writes the bundled songs, hit sounds, menu music and interface
// effects under the content root DIR.

#include <array>
#include <filesystem>
#include <iostream>

#include "tools/content_gen/Catalogue.h"
#include "tools/content_gen/SongSynth.h"
#include "tools/support/ContentRootArgument.h"

namespace {

// Pairs an effect with its path below Audios; main puts the content root and that folder in front.
struct EffectFile {
    Tools::UiEffect effect;
    const char* file;
};
// The size is fixed at one row for each UiEffect value, so a new effect needs both a row and a
// larger size. A ninth row alone does not compile.
const std::array<EffectFile, 8> kEffects{{
    {Tools::UiEffect::Select, "Effects/selecting.wav"},
    {Tools::UiEffect::DifficultySwitch, "Effects/difficulty-switch.wav"},
    {Tools::UiEffect::Launch, "Effects/launch.wav"},
    {Tools::UiEffect::Loading, "Effects/loading.wav"},
    {Tools::UiEffect::LoadingEnd, "Effects/loading-end.wav"},
    {Tools::UiEffect::PauseEnter, "Effects/pause.wav"},
    {Tools::UiEffect::PauseLoop, "Effects/pausing-loop.wav"},
    {Tools::UiEffect::PauseExit, "Effects/pause-end.wav"},
}};

// Creates missing parent folders first, so the content root may start out empty. The channel count
// must match how the samples are laid out: 2 for interleaved stereo, 1 for mono.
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
                                        "Writes the bundled songs, the menu music and the interface "
                                        "effects (Audios/) and the tap and catch sounds "
                                        "(Lumivane/HitSounds/) under the content root DIR.");
    // An int here ends the run with that exit code. The std::get below relies on this return,
    // since it throws when the variant does not hold a path.
    if (const int* exit_code = std::get_if<int>(&parsed))
        return *exit_code;
    const std::filesystem::path& root = std::get<std::filesystem::path>(parsed);
    bool ok = true;
    for (const Tools::SongSpec& song : Tools::Catalogue::Songs()) {
        // Write stands left of && so that it runs even after an earlier failure; with ok first,
        // one failed file would skip all later ones.
        ok = Write(root / "Audios" / (song.name + ".wav"), Tools::SongSynth::RenderSong(song), 2) && ok;
    }
    ok = Write(root / "Audios" / "Music" / "menu-intro.wav", Tools::SongSynth::RenderMenuIntro(), 2) && ok;
    ok = Write(root / "Audios" / "Music" / "menu-loop.wav", Tools::SongSynth::RenderMenuLoop(), 2) && ok;
    for (const EffectFile& effect : kEffects) {
        ok = Write(root / "Audios" / effect.file, Tools::SongSynth::RenderEffect(effect.effect), 2) && ok;
    }
    ok = Write(root / "Lumivane" / "HitSounds" / "tap.wav", Tools::SongSynth::RenderTap(), 1) && ok;
    ok = Write(root / "Lumivane" / "HitSounds" / "catch.wav", Tools::SongSynth::RenderCatch(), 1) && ok;
    // One failed file is enough for exit code 1, even when later files were written.
    return ok ? 0 : 1;
}

// lumivane-audio-probe FILE [--offline OUT.wav]

#include <iostream>
#include <string_view>

#include "engine/core/CommandLine.h"
#include "tools/audio_probe/AudioProbe.h"

int main(int argc, char** argv) {
    Engine::CommandLine command_line(
        "lumivane-audio-probe FILE",
        "Plays FILE through the game's audio plug-in and schedules a click 1 s after its start on the DSP "
        "clock. With --offline the mix goes to a 48 kHz WAV file instead of the sound device.");
    command_line.AddFlag("help", "Shows this text.");
    command_line.AddOption("offline", "OUT.wav", "Mixes offline into OUT.wav.");
    // FILE comes first; the rest are flags and options.
    const bool has_file = argc > 1 && !std::string_view(argv[1]).starts_with("--");
    if (!command_line.Parse(argc - (has_file ? 1 : 0), argv + (has_file ? 1 : 0))) {
        std::cerr << command_line.Error() << "\n" << command_line.Help();
        return 2;
    }
    if (command_line.Has("help") || !has_file) {
        std::cout << command_line.Help();
        return has_file || command_line.Has("help") ? 0 : 2;
    }
    Tools::AudioProbeOptions options;
    options.file = argv[1];
    if (const std::string* wav = command_line.Value("offline")) {
        options.offline_wav = *wav;
    }
    return Tools::AudioProbe::Run(options, std::cout);
}

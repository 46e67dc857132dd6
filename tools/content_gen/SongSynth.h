#pragma once

// Makes the bundled songs, hit sounds and menu sounds from a few numbers: drums, bass and a lead on
// the song's beat grid, two short clicks, the menu music's intro and seamless loop, and the
// interface's effects (tones and glides, and a pause loop without a click at its seam). Everything
// is computed in double precision from a hand-written random generator, so one seed gives the same
// sound on every machine. Not used by the game: the build runs it once to fill the content root.
//
// Any thread; an instance holds no state beyond its own buffers.

#include <string>
#include <vector>

#include "tools/content_gen/SongSpec.h"

namespace Tools {

// The interface's sound effects, one clip each.
enum class UiEffect {
    Select,
    DifficultySwitch,
    Launch,
    Loading,
    LoadingEnd,
    PauseEnter,
    PauseLoop,
    PauseExit
};

class SongSynth {
  public:
    static constexpr int kSampleRate = 44100;
    // The menu music: the loop starts this long after the intro and repeats with this period (its
    // exact length, 40 bars), which are the music controller's default timings.
    static constexpr double kMenuIntroCutSeconds = 42.0;
    static constexpr double kMenuLoopSeconds = 92.92;
    static constexpr int kMenuLoopBars = 40;
    static constexpr int kMenuRootNote = 45;
    static constexpr double kPauseLoopSeconds = 2.0;

    // Interleaved stereo frames of the whole song, peaking at 0.9: two bars of hats, then the
    // band, then one beat of silence after the last bar.
    static std::vector<float> RenderSong(const SongSpec& spec);
    // Mono frames of the tap click and of the catch chime.
    static std::vector<float> RenderTap();
    static std::vector<float> RenderCatch();
    // Interleaved stereo frames. The intro lasts its cut and a 2 s tail; the loop lasts exactly its
    // period and repeated back to back has no seam.
    static std::vector<float> RenderMenuIntro();
    static std::vector<float> RenderMenuLoop();
    // Interleaved stereo frames of the effect; the pause loop lasts kPauseLoopSeconds and loops
    // without a seam.
    static std::vector<float> RenderEffect(UiEffect effect);
    // Writes 16-bit PCM WAV; false when the file cannot be written.
    static bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels);
};

}  // namespace Tools

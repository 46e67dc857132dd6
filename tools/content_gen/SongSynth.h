#pragma once

// Makes the bundled songs and hit sounds from a few numbers: drums, bass and a lead on the song's
// beat grid, and two short clicks. Everything is computed in double precision from a hand-written
// random generator, so one seed gives the same sound on every machine. Not used by the game: the
// build runs it once to fill the content root.
//
// Any thread; an instance holds no state beyond its own buffers.

#include <string>
#include <vector>

#include "tools/content_gen/SongSpec.h"

namespace Tools {

class SongSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // Interleaved stereo frames of the whole song, peaking at 0.9: two bars of hats, then the
    // band, then one beat of silence after the last bar.
    static std::vector<float> RenderSong(const SongSpec& spec);
    // Mono frames of the tap click and of the catch chime.
    static std::vector<float> RenderTap();
    static std::vector<float> RenderCatch();
    // Writes 16-bit PCM WAV; false when the file cannot be written.
    static bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels);
};

}  // namespace Tools

#pragma once

// The headless play of one chart on its song: the gameplay manager loads chart and song into the
// real audio and hit-sound services, restarts from the lead-in and runs its frame loop on a fixed
// step, while the native library mixes offline so that the DSP clock and real time advance
// together by the step. The play ends when the song's sample has finished or chart time reaches
// the song's chart-time length. Touches of a script reach the touch judge through the scripted
// proxy before the frame whose chart time is expected to reach them; a pause goes through the
// gameplay manager's pause menu. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "app/lumivane-play/PlayOutcome.h"
#include "app/lumivane-play/TouchScript.h"
#include "engine/math/Vector2.h"
#include "gameplay/chart/Chart.h"

namespace Lumivane::App {

struct SongPlayOptions {
    std::string audio_path;
    // The mix of song and hit sounds is written here when set.
    std::optional<std::string> audio_out;
    // Where the tap and catch sounds are found, through the main package's manifest.
    std::string content_root;
    bool automatic = false;
    double step_ms = 1000.0 / 60.0;
    int offset_ms = 0;
    float note_speed = 6.0f;
    // Set: the play is judged by these touches, on a screen of this many pixels.
    std::optional<std::vector<TouchEvent>> touches;
    Engine::Vector2 screen{2400.0f, 1080.0f};
    // Set: the pause menu opens at the first frame whose chart time has reached at_ms, stays open
    // for hold_ms of frames and is left with Resume, whose exit animation then runs before the song
    // goes on.
    struct Pause {
        int at_ms;
        int hold_ms;
    };
    std::optional<Pause> pause;
};

class SongPlay {
  public:
    // Throws with a one-line reason when the song, the hit sounds or the output cannot be opened,
    // or the load fails.
    static PlayOutcome Run(const SongPlayOptions& options, std::unique_ptr<Gameplay::Chart::Chart> chart);
};

}  // namespace Lumivane::App

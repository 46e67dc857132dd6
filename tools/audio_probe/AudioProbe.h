#pragma once

// The audio probe: plays one sound file through a Sample on the buffered mixer and schedules a click
// on the instant mixer exactly 1 s (on the DSP clock) after the file starts. On the sound device it
// plays until both are over; offline it mixes at 48 kHz into a WAV file whose frame 0 is the file's
// first frame, so the click begins at frame 48,000. Main thread; it runs its own task scheduler.

#include <iosfwd>
#include <string>

namespace Tools {

struct AudioProbeOptions {
    std::string file;
    std::string offline_wav;  // Empty: play on the sound device.
};

class AudioProbe {
  public:
    static constexpr int kOfflineRate = 48000;
    static constexpr double kClickDelaySeconds = 1.0;

    // Answers the process exit code; reports progress and failures on `out`.
    static int Run(const AudioProbeOptions& options, std::ostream& out);
};

}  // namespace Tools

#pragma once

// The calibration's click track: 20 clicks at 100 beats per minute on the track's own clock (the
// clip position, ms), the first at 500 ms, beats 4, 8, 12 and 16 accented, and the clip that sounds
// them. Stateless; any thread, except Synthesize, which makes an engine clip (main thread).

#include <memory>

#include "engine/audio/AudioClip.h"

namespace Lumivane::Prefabs::Settings {

class ClickTrack {
  public:
    static constexpr int kClickCount = 20;
    static constexpr int kAccentedCount = 4;
    static constexpr double kFirstClickMs = 500.0;
    static constexpr double kClickIntervalMs = 600.0;
    // Taps are taken until the track's clock passes this.
    static constexpr double kMeasurementEndMs = 12350.0;
    static constexpr double kLengthSeconds = 12.65;
    static constexpr const char* kClipName = "Offset Calibration Clicks";

    // Clip position of a beat's click, 0 <= beat < kClickCount.
    static double ClickTimeMs(int beat) { return kFirstClickMs + kClickIntervalMs * beat; }
    static bool IsAccented(int beat) { return beat % 4 == 0 && beat >= 4 && beat <= 16; }
    // The result slot of an accented beat, 0 to 3.
    static int SlotOf(int beat) { return (beat - 4) / 4; }

    // The stereo clip at `rate` Hz: silence but for the clicks, each a decaying tone (880 Hz for
    // plain clicks, a brighter 1760 Hz blend for accented ones).
    static std::shared_ptr<Engine::AudioClip> Synthesize(int rate);
};

}  // namespace Lumivane::Prefabs::Settings

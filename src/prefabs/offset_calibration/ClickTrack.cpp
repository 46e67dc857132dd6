/*
 * Renders the click track into a silent stereo buffer, writing each beat's tone at the position
 * ClickTimeMs gives, so the sound and the tap analysis share one timetable.
 */
#include "prefabs/offset_calibration/ClickTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Lumivane::Prefabs::Settings {

std::shared_ptr<Engine::AudioClip> ClickTrack::Synthesize(int rate) {
    const auto frames = static_cast<std::int64_t>(std::ceil(kLengthSeconds * rate));
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2, 0.0f);
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    for (int beat = 0; beat < kClickCount; ++beat) {
        const bool accented = IsAccented(beat);
        const double duration = accented ? 0.16 : 0.04;
        const double tau = accented ? 0.04 : 0.008;
        const auto start = static_cast<std::int64_t>(std::nearbyint(ClickTimeMs(beat) / 1000.0 * rate));
        const auto length = static_cast<std::int64_t>(std::trunc(duration * rate));
        // The clamp keeps a click near the end from writing past the buffer.
        const std::int64_t end = std::min(start + length, frames);
        for (std::int64_t frame = start; frame < end; ++frame) {
            const double t = static_cast<double>(frame - start) / rate;
            // The weights 0.8 and 0.2 add up to 1, so the mix never exceeds the plain tone's
            // range.
            const double tone =
                accented ? 0.8 * std::sin(kTwoPi * 1760.0 * t) + 0.2 * std::sin(2.76 * kTwoPi * 1760.0 * t)
                         : std::sin(kTwoPi * 880.0 * t);
            // By its last frame a click has decayed to about e^-4 when accented and e^-5 when
            // plain, so cutting it there leaves only a small step.
            const auto value = static_cast<float>(0.8 * tone * std::exp(-t / tau));
            samples[static_cast<std::size_t>(frame) * 2] = value;
            samples[static_cast<std::size_t>(frame) * 2 + 1] = value;
        }
    }
    return Engine::AudioClip::Create(kClipName, samples, 2, rate);
}

}  // namespace Lumivane::Prefabs::Settings

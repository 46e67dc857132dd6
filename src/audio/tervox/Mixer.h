#pragma once

// The two mixers of the native engine. Music and the calibration click track play on Buffered, which
// also carries the hold-note music filter; hit sounds and hold voices play on Instant. Crosses the
// native boundary as a 16-bit unsigned value.

#include <cstdint>

namespace Plugins::Tervox::Audio {

enum class Mixer : std::uint16_t { Buffered = 0, Instant = 1 };

}  // namespace Plugins::Tervox::Audio

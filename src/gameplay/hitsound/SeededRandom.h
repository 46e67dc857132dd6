#pragma once

// The seeded pseudo-random generator of the synthesised hit sounds: Knuth's subtractive generator
// (a lagged Fibonacci sequence over 55 integers), written out here so that one seed gives the same
// sequence, and so the same sounds, on every machine and library version.
//
// Any thread; one instance per generation.

#include <array>
#include <cstdint>

namespace Lumivane::Gameplay::HitSound {

class SeededRandom {
  public:
    explicit SeededRandom(std::int32_t seed);

    // Uniform in [0, 1).
    double NextDouble();

  private:
    std::int32_t InternalSample();

    std::array<std::int32_t, 56> seed_array_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace Lumivane::Gameplay::HitSound

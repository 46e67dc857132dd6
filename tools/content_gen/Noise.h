#pragma once

// xorshift32: the seeded generator of every content tool. Tiny and fully specified, so songs,
// charts and pictures never depend on a library's generator and one seed gives the same content
// on every machine. Not thread-safe; one instance per use.

#include <cstdint>

namespace Tools {

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    std::uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double Next01() { return NextBits() / 4294967296.0; }
    double NextSigned() { return 2.0 * Next01() - 1.0; }
    int NextInt(int count) { return static_cast<int>(NextBits() % static_cast<std::uint32_t>(count)); }

  private:
    std::uint32_t state_;
};

}  // namespace Tools

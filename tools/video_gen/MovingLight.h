#pragma once

// The pictures of the menu's background clip: a dark field crossed by a few soft lights that
// drift on slow closed paths, so the last frame leads back into the first and the clip loops
// without a jump. Pure integer and double arithmetic, so every build draws the same pixels.
// Not used by the game: the build encodes the clip once. Any thread; no state.

#include <cstdint>
#include <vector>

namespace Tools {

class MovingLight {
  public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    static constexpr int kFramesPerSecond = 30;
    static constexpr int kFrameCount = 120;

    // The frame's luma plane (kWidth x kHeight) and its two chroma planes at half size in both
    // directions (BT.601, limited range), top row first.
    struct Planes {
        std::vector<std::uint8_t> y;
        std::vector<std::uint8_t> u;
        std::vector<std::uint8_t> v;
    };
    static Planes Render(int frame);
};

}  // namespace Tools

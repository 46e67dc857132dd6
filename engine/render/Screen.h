#pragma once

// The size in pixels of what the game draws into: the window's drawable or the headless frame.
// The window platform sets it; cameras without a render target take their pixel size from it.
// Main thread only.

namespace Engine {

class Screen {
  public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height) { width_ = width, height_ = height; }
    // The refresh rate of the display the window is on, in Hz as numerator / denominator; 0 / 1
    // when unknown (SDL's offscreen driver and the null platform report none).
    static unsigned RefreshRateNumerator() { return refresh_numerator_; }
    static unsigned RefreshRateDenominator() { return refresh_denominator_; }
    static void SetRefreshRate(unsigned numerator, unsigned denominator) {
        refresh_numerator_ = numerator, refresh_denominator_ = denominator;
    }

  private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline unsigned refresh_numerator_ = 0;
    static inline unsigned refresh_denominator_ = 1;
};

}  // namespace Engine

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

  private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
};

}  // namespace Engine

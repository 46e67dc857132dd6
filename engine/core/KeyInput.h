#pragma once

// The keys the game reacts to, and whether each went down during this frame's event poll: the
// window platform reports presses while it polls, and the application forgets them before the next
// poll, so a press is seen by every update of exactly one frame. Main thread only.

#include <array>
#include <cstddef>

namespace Engine {

enum class Key {
    // Escape on a desktop keyboard, the back button on a phone.
    Back,
};

class KeyInput {
  public:
    static bool WasPressed(Key key) { return pressed_[Index(key)]; }
    // The platform reports a key that went down (key repeats are not presses).
    static void Press(Key key) { pressed_[Index(key)] = true; }
    // Before each frame's event poll.
    static void BeginFrame() { pressed_.fill(false); }

  private:
    static constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    static inline std::array<bool, 1> pressed_{};
};

}  // namespace Engine

#pragma once

// The selection sound that the dialogs play when a press closes them, with a hook that lets
// tests count the plays. Static; main thread only.

#include <functional>

namespace Lumivane::Prefabs {

class UiSelectSound {
  public:
    static void Play();
    // The plays go here instead of the sound effects; tests only (null restores the effects).
    static void SetForTesting(std::function<void()> play) { for_testing_ = std::move(play); }

  private:
    static inline std::function<void()> for_testing_;
};

}  // namespace Lumivane::Prefabs

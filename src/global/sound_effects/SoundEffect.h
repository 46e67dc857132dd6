#pragma once

// The interface's sound effects, each one clip of the audio package (see SoundEffectEntry).

#include <cstdint>

namespace Lumivane::GlobalManager {

enum class SoundEffect : std::int32_t {
    UiSelect = 0,
    DifficultySwitch = 1,
    StartSceneTransition = 2,
    SceneTransitionStart = 3,
    SceneTransitionEnd = 4,
    PauseEnter = 5,
    PauseLoop = 6,
    PauseExit = 7,
};

inline constexpr std::size_t kSoundEffectCount = 8;

}  // namespace Lumivane::GlobalManager

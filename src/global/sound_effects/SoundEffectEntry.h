#pragma once

// Where each sound effect's clip is in the audio package and whether it loops: every effect once,
// in value order. Constant data; any thread.

#include <array>
#include <string_view>

#include "global/sound_effects/SoundEffect.h"

namespace Lumivane::GlobalManager {

struct SoundEffectEntry {
    SoundEffect effect;
    // The member's name, which names the effect's source objects.
    std::string_view name;
    std::string_view address;
    bool looping;
};

inline constexpr std::array<SoundEffectEntry, kSoundEffectCount> kSoundEffectEntries{{
    {SoundEffect::UiSelect, "UiSelect", "SE_NS_Selecting_Oneshot", false},
    {SoundEffect::DifficultySwitch, "DifficultySwitch", "SE_NS_DifficultySwitch_Oneshot", false},
    {SoundEffect::StartSceneTransition, "StartSceneTransition", "SE_NS_Launch_Oneshot", false},
    {SoundEffect::SceneTransitionStart, "SceneTransitionStart", "SE_NS_Loading_Oneshot", false},
    {SoundEffect::SceneTransitionEnd, "SceneTransitionEnd", "SE_NS_Loading_END_Oneshot", false},
    {SoundEffect::PauseEnter, "PauseEnter", "SE_NS_Pause_Oneshot", false},
    {SoundEffect::PauseLoop, "PauseLoop", "SE_NS_Pausing_Loop", true},
    {SoundEffect::PauseExit, "PauseExit", "SE_NS_Pause_END_Oneshot", false},
}};

}  // namespace Lumivane::GlobalManager

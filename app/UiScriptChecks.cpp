/*
 * Looks up a sound effect by its script name and asks the global controller's source whether it
 * plays, and compares label texts. The sound check answers with a reason text, which the runner
 * can report as it stands.
 */
#include "UiScriptChecks.h"

#include <array>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "global/sound_effects/GlobalSoundEffectController.h"

namespace Lumivane::App {
namespace {

using GlobalManager::SoundEffect;

// The names a script may use; an effect missing here is reported as unknown. The array length has
// to follow the number of entries.
constexpr std::array<std::pair<std::string_view, SoundEffect>, 8> kEffects{{
    {"UiSelect", SoundEffect::UiSelect},
    {"DifficultySwitch", SoundEffect::DifficultySwitch},
    {"StartSceneTransition", SoundEffect::StartSceneTransition},
    {"SceneTransitionStart", SoundEffect::SceneTransitionStart},
    {"SceneTransitionEnd", SoundEffect::SceneTransitionEnd},
    {"PauseEnter", SoundEffect::PauseEnter},
    {"PauseLoop", SoundEffect::PauseLoop},
    {"PauseExit", SoundEffect::PauseExit},
}};

}  // namespace

std::string UiScriptChecks::SoundPlaying(std::string_view name) {
    for (const auto& [effect_name, effect] : kEffects) {
        if (effect_name != name)
            continue;
        const Engine::AudioSource* source =
            GlobalManager::GlobalSoundEffectController::Instance().GetSource(effect);
        if (source == nullptr)
            return "the sound effect " + std::string(name) + " has no source";
        return source->IsPlaying() ? std::string()
                                   : "the sound effect " + std::string(name) + " is not playing";
    }
    return "no sound effect is named " + std::string(name);
}

bool UiScriptChecks::ShowsText(std::string_view label_text, std::string_view expected) {
    if (label_text == expected)
        return true;
    // Compares line by line: in "Play\nSettings" the first newline is at 4, so "Play" is tested,
    // then "Settings". Part of a line does not match, and a newline at the very end adds no empty
    // last line.
    while (!label_text.empty()) {
        const std::size_t end = label_text.find('\n');
        if (label_text.substr(0, end) == expected)
            return true;
        if (end == std::string_view::npos)
            break;
        label_text.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace Lumivane::App

/*
 * Sends each play to the test hook while one is set, otherwise to the global sound effects.
 */
#include "prefabs/UiSelectSound.h"

#include "global/sound_effects/GlobalSoundEffectController.h"

namespace Lumivane::Prefabs {

void UiSelectSound::Play() {
    if (for_testing_) {
        for_testing_();
        return;
    }
    GlobalManager::GlobalSoundEffectController::Play(GlobalManager::SoundEffect::UiSelect);
}

}  // namespace Lumivane::Prefabs

/*
 * Keeps the shared pause flag and passes each change on to the live sources.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSource.h"

namespace Engine {

std::vector<AudioSource*>& AudioListener::Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

void AudioListener::SetPause(bool paused) {
    // Repeated values stop here, so sources see only real changes.
    if (paused == paused_)
        return;
    paused_ = paused;
    for (AudioSource* source : Sources()) {
        if (paused)
            source->HoldForListener();
        else
            source->ReleaseFromListener();
    }
}

}  // namespace Engine

#pragma once

// Building blocks for the menu music, the sound effects and the song preview: a child object with
// an engine audio source that holds a clip and waits to be played (engine sources are always 2D,
// pass no effects and never start on their own), its removal, and the wait until a clip's sample
// data is loaded. Main thread only.

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Utilities::Audio {

class AudioSourceUtility {
  public:
    // A new object of that name under the parent (local pose at identity) with a source of the clip.
    static Engine::AudioSource& CreateSource(Engine::GameObject& parent,
                                             std::string_view name,
                                             std::shared_ptr<Engine::AudioClip> clip);
    // Nothing for null; else stops the source, clears its clip and destroys its object (at once
    // when the application is not running, else at the end of the frame).
    static void DestroySource(Engine::AudioSource* source);
    // True when the clip exists and its data is loaded: an unloaded clip's load is started, then
    // the wait (checked each frame) ends when the clip is destroyed or no longer loading. Throws
    // OperationCanceledException when the token is or becomes cancelled.
    static Engine::Task<bool> EnsureLoadedAsync(std::shared_ptr<Engine::AudioClip> clip,
                                                Engine::CancellationToken token);
};

}  // namespace Lumivane::Utilities::Audio

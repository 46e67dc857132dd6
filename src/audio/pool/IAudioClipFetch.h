#pragma once

// Downloads a URL as an engine audio clip of a given type: the audio pool's seam to the platform's
// web requests, so tests and offline runs can put their own source behind it. A failed download
// completes with null (or fails the task); a cancelled one ends with OperationCanceledException.
// Called and completed on the main thread.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioType.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Plugins::Tervox::Audio {

using Engine::AudioType;

class IAudioClipFetch {
  public:
    virtual ~IAudioClipFetch() = default;

    virtual Engine::Task<std::shared_ptr<Engine::AudioClip>>
    FetchAudioClip(std::string url, AudioType type, Engine::CancellationToken token) = 0;
};

}  // namespace Plugins::Tervox::Audio

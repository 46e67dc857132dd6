#pragma once

// The fetch for local URLs: "file://" followed by an absolute path, opened and decoded as a sound
// file (the decoder recognises the format by its content, whatever the type). Any other URL gives
// null; WebAudioClipFetch downloads the others. Main thread.

#include "audio/pool/IAudioClipFetch.h"

namespace Plugins::Tervox::Audio {

class LocalAudioClipFetch final : public IAudioClipFetch {
  public:
    Engine::Task<std::shared_ptr<Engine::AudioClip>> FetchAudioClip(std::string url,
                                                                    AudioType type,
                                                                    Engine::CancellationToken token) override;
};

}  // namespace Plugins::Tervox::Audio

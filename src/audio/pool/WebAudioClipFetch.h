#pragma once

// The audio pool's fetch: "file://" URLs are read by LocalAudioClipFetch, http and https URLs are
// downloaded through the engine's web requests under the web layer's rules (https to any host,
// plain http only to this machine; TLS verified, no redirects, the reply capped) and decoded as the
// audio type asked for. Anything else, a refused address, a failed transfer, an error status or a
// reply that is not sound of that type gives null, with a warning saying why (never the reply
// itself). Main thread.

#include <chrono>
#include <cstddef>

#include "audio/pool/IAudioClipFetch.h"
#include "audio/pool/LocalAudioClipFetch.h"

namespace Plugins::Tervox::Audio {

class WebAudioClipFetch final : public IAudioClipFetch {
  public:
    // Enough for several minutes of uncompressed CD-quality stereo.
    static constexpr std::size_t kDefaultMaxReplyBytes = 64 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kDefaultTimeout{60000};

    explicit WebAudioClipFetch(std::size_t max_reply_bytes = kDefaultMaxReplyBytes,
                               std::chrono::milliseconds timeout = kDefaultTimeout)
        : max_reply_bytes_(max_reply_bytes), timeout_(timeout) {}

    Engine::Task<std::shared_ptr<Engine::AudioClip>> FetchAudioClip(std::string url,
                                                                    AudioType type,
                                                                    Engine::CancellationToken token) override;

  private:
    LocalAudioClipFetch local_;
    std::size_t max_reply_bytes_;
    std::chrono::milliseconds timeout_;
};

}  // namespace Plugins::Tervox::Audio

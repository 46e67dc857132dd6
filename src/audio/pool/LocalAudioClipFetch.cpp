/*
 * Checks the scheme, strips it and opens the rest as a path.
 */
#include "audio/pool/LocalAudioClipFetch.h"

#include <string_view>

namespace Plugins::Tervox::Audio {

Engine::Task<std::shared_ptr<Engine::AudioClip>>
LocalAudioClipFetch::FetchAudioClip(std::string url, AudioType /*type*/, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    constexpr std::string_view kScheme = "file://";
    // The slash must follow the scheme directly, so a URL with a host name there gives null, as
    // does the bare scheme.
    if (!url.starts_with(kScheme) || url.size() <= kScheme.size() || url[kScheme.size()] != '/')
        co_return nullptr;
    co_return Engine::AudioClip::FromFile(url.substr(kScheme.size()));
}

}  // namespace Plugins::Tervox::Audio

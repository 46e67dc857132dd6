/*
 * Routes a URL by its scheme: local files go to the member fetch, others must pass the web layer's
 * address check before a request is built. The reply is held in memory whole, then decoded under a
 * name taken from the URL. Failures on the web path are logged here and become null, while
 * exceptions pass through to the caller.
 */
#include "audio/pool/WebAudioClipFetch.h"

#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebUrl.h"

namespace Plugins::Tervox::Audio {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The last path segment without its query, as the clip's name.
std::string NameOf(std::string_view url) {
    // The query is cut first because it may hold slashes itself: "a/song.ogg?dir=x/y" gives
    // "song.ogg". Without a slash, npos + 1 wraps to 0 and the whole text is kept.
    url = url.substr(0, url.find_first_of("?#"));
    return std::string(url.substr(url.find_last_of('/') + 1));
}

}  // namespace

Engine::Task<std::shared_ptr<Engine::AudioClip>>
WebAudioClipFetch::FetchAudioClip(std::string url, AudioType type, Engine::CancellationToken token) {
    if (StartsWith(url, "file://"))
        co_return co_await local_.FetchAudioClip(std::move(url), type, std::move(token));
    if (!Engine::WebUrl::IsAllowed(url)) {
        Engine::Log::Warning("Audio is fetched only over https, or over http from this machine.");
        co_return nullptr;
    }
    Engine::WebRequest request(Engine::WebMethod::Get, url);
    request.SetTimeout(timeout_);
    request.SetMaxReplyBytes(max_reply_bytes_);
    const Engine::WebResponse response = co_await request.SendAsync(token);
    if (response.result != Engine::WebResult::Success) {
        Engine::Log::Warning("The audio download failed: " + response.error);
        co_return nullptr;
    }
    std::shared_ptr<Engine::AudioClip> clip = Engine::AudioClip::FromMemory(NameOf(url), response.text, type);
    if (clip == nullptr)
        Engine::Log::Warning("The audio download is not sound of the type its address names.");
    co_return clip;
}

}  // namespace Plugins::Tervox::Audio

/*
 * Looks clips up by URL in one of two maps and fetches those that are missing. LoadAudioClip holds
 * the lock from lookup to insertion, while RequestAudioClip goes straight to the fetch and touches
 * neither map. For chart clips the map, the usage queue and the size total change together, and
 * ReduceCache relies on that when it evicts.
 */
#include "audio/pool/AudioPool.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "audio/pool/WebAudioClipFetch.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace Plugins::Tervox::Audio {
namespace {

std::int64_t SizeOf(const Engine::AudioClip& clip) {
    return clip.Samples() * clip.Channels();
}

AudioType AudioTypeOf(const std::string& url) {
    // Searching for both characters finds a dot only if it lies in the last path segment:
    // "v1.2/song" stops at the slash and gives Unknown, while "v1.2/song.OGG" gives ".OGG",
    // lowered below before the comparison.
    const std::size_t dot = url.find_last_of("./");
    if (dot == std::string::npos || url[dot] != '.')
        return AudioType::Unknown;
    std::string extension = url.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".ogg")
        return AudioType::OggVorbis;
    if (extension == ".wav")
        return AudioType::Wav;
    if (extension == ".mp3")
        return AudioType::Mpeg;
    return AudioType::Unknown;
}

}  // namespace

AudioPool::AudioPool() : AudioPool(std::make_unique<WebAudioClipFetch>()) {}

AudioPool::AudioPool(std::unique_ptr<IAudioClipFetch> fetch) : fetch_(std::move(fetch)) {
    // The parameter has already been moved from, so the member is tested.
    if (!fetch_)
        throw Engine::ArgumentNullException("fetch");
}

Engine::Task<std::shared_ptr<Engine::AudioClip>> AudioPool::LoadAudioClip(std::string url,
                                                                          bool is_global,
                                                                          Engine::CancellationToken token) {
    // Held across the fetch: a second caller for the same URL waits here and then finds the clip
    // in the map. A URL loaded both as global and as chart is fetched once for each map.
    Algorithm::AsyncLock::Holder holder = co_await lock_loading_.LockAsync(token);
    ClipMap& clips = is_global ? global_audio_ : chart_audio_;
    if (const auto found = clips.find(url); found != clips.end()) {
        // Every cached chart URL is in the queue (failures are never cached), so this only moves it.
        if (!is_global)
            queue_chart_audio_.Enqueue(url);
        co_return found->second;
    }
    std::shared_ptr<Engine::AudioClip> clip = co_await RequestAudioClip(url, token);
    if (!clip)
        co_return nullptr;
    clips.emplace(url, clip);
    if (!is_global) {
        queue_chart_audio_.Enqueue(url);
        current_cache_size_ += SizeOf(*clip);
    }
    co_return clip;
}

void AudioPool::ReduceCache(std::int64_t size_limit) {
    // With clips of 500, 300 and 400, oldest first, and a limit of 700, the total falls from 1200
    // to 700 and the loop ends after one eviction. Only the pool's reference is dropped; a caller
    // still holding the clip keeps it alive.
    while (queue_chart_audio_.Count() > 0 && current_cache_size_ > size_limit) {
        const std::string url = queue_chart_audio_.Dequeue();
        const auto found = chart_audio_.find(url);
        if (found == chart_audio_.end())
            continue;
        if (found->second)
            current_cache_size_ -= SizeOf(*found->second);
        chart_audio_.erase(found);
    }
}

Engine::Task<std::shared_ptr<Engine::AudioClip>> AudioPool::RequestAudioClip(
    std::string url,
    Engine::CancellationToken token) {
    std::shared_ptr<Engine::AudioClip> clip;
    try {
        clip = co_await fetch_->FetchAudioClip(url, AudioTypeOf(url), token);
    } catch (...) {
        // Cancellation must reach the caller as an exception; other failures are logged and become
        // null.
        if (Engine::IsCancellation(std::current_exception()))
            throw;
        Engine::Log::Exception(std::current_exception());
    }
    if (!clip)
        Engine::Log::Error("Cannot load audio file \"" + url + "\"");
    co_return clip;
}

}  // namespace Plugins::Tervox::Audio

#pragma once

// A process-wide cache of engine audio clips fetched by URL. Global clips stay for the whole run;
// chart clips are counted against a size budget (in samples x channels) and ReduceCache drops the
// least recently used ones. Loads are serialised, so a URL is fetched once even when asked for
// twice at the same time. A failed fetch is logged and not cached, so a later load tries again.
//
// Main thread only. G() fetches through WebAudioClipFetch (file, http and https URLs); tests build
// their own pool with another fetch. A pool must outlive the loads it has started.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "audio/containers/AsyncLock.h"
#include "audio/containers/QueueLRU.h"
#include "audio/containers/Singleton.h"
#include "audio/pool/IAudioClipFetch.h"
#include "engine/audio/AudioClip.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Plugins::Tervox::Audio {

class AudioPool : public Algorithm::Singleton<AudioPool> {
  public:
    // A budget of 120 MiB worth of samples; offered to callers of ReduceCache.
    static constexpr std::int64_t kDefaultReduceSize = 125829120;

    AudioPool();
    explicit AudioPool(std::unique_ptr<IAudioClipFetch> fetch);

    // The clip of the URL, from the cache or fetched; null when the fetch failed. A chart clip
    // becomes the most recently used one.
    Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadAudioClip(std::string url,
                                                                   bool is_global,
                                                                   Engine::CancellationToken token = {});
    // Drops least recently used chart clips until their total size is at most size_limit.
    void ReduceCache(std::int64_t size_limit);
    // Fetches the URL as the audio type of its extension; logs and answers null on failure.
    Engine::Task<std::shared_ptr<Engine::AudioClip>> RequestAudioClip(std::string url,
                                                                      Engine::CancellationToken token = {});

    // The samples x channels of the chart clips counted against the budget.
    std::int64_t CurrentCacheSize() const { return current_cache_size_; }

  private:
    using ClipMap = std::unordered_map<std::string, std::shared_ptr<Engine::AudioClip>>;

    std::unique_ptr<IAudioClipFetch> fetch_;
    ClipMap global_audio_;
    ClipMap chart_audio_;
    Algorithm::QueueLRU<std::string> queue_chart_audio_{16};
    std::int64_t current_cache_size_ = 0;
    Algorithm::AsyncLock lock_loading_;
};

}  // namespace Plugins::Tervox::Audio

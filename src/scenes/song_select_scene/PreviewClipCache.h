#pragma once

// The preview clips of song select, loaded from the audio package on demand: at most two loads at
// once, at most five loaded clips and 320 MiB of them, the oldest loaded clip evicted first, but
// never the clip that is pending or the one that plays. A location that failed waits a second
// before the next attempt; one the package does not list is never tried again (with one warning).
// A clip that decodes to no frames counts as a failed decode.
//
// Owned by the preview player, whose destruction token it is given; Dispose (also run by the
// destructor) releases every clip and cancels every load, and no load touches the cache after
// that. Times are unscaled seconds. Main thread only.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "scenes/song_select_scene/PreviewClipEntry.h"

namespace Lumivane::Scenes::SongSelectScene {

class PreviewClipCache {
  public:
    static constexpr std::size_t kMaxLoadedEntries = 5;
    static constexpr std::int64_t kMaxLoadedBytes = 335544320;
    static constexpr int kMaxRunningLoads = 2;
    static constexpr double kRetrySeconds = 1.0;

    explicit PreviewClipCache(Engine::CancellationToken owner_destruction);
    ~PreviewClipCache();
    PreviewClipCache(const PreviewClipCache&) = delete;
    PreviewClipCache& operator=(const PreviewClipCache&) = delete;

    void SetPending(std::string_view location) { pending_location_ = location; }
    void SetPlaying(std::string_view location) { playing_location_ = location; }

    // The entry of the pending location, loaded or still loading; a new one starts its load. None
    // when disposed, without a pending location, before a failed location's retry time, while the
    // audio package is not ready (retry a second later) and for a location it does not list.
    std::shared_ptr<PreviewClipEntry> Acquire();
    void Dispose();

    // Oldest loaded first.
    const std::vector<std::shared_ptr<PreviewClipEntry>>& EntriesForTesting() const { return entries_; }
    int RunningLoadsForTesting() const { return running_loads_; }

  private:
    Engine::Task<> LoadEntryAsync(std::shared_ptr<PreviewClipEntry> entry);
    bool CanStartLoad() const { return running_loads_ < kMaxRunningLoads; }
    void EndLoad(PreviewClipEntry& entry);
    bool IsOverBudget() const;
    void Evict();
    void Release(const std::shared_ptr<PreviewClipEntry>& entry);

    std::vector<std::shared_ptr<PreviewClipEntry>> entries_;
    // Earliest unscaled time of the next attempt per location; +infinity for never.
    std::map<std::string, double, std::less<>> retry_after_;
    Engine::CancellationToken owner_destruction_;
    std::string pending_location_;
    std::string playing_location_;
    int running_loads_ = 0;
    bool disposed_ = false;
};

}  // namespace Lumivane::Scenes::SongSelectScene

/*
 * Hands out one shared entry per pending location and runs a load flow for each new one: wait for
 * a free slot, load, decode, move to the back of entries_, evict. Acquire, the flow and Release
 * share entries_, whose order decides what is evicted first. A load slot is given back once, by
 * Release or by the end of the flow, and IsCountedAsRunningLoad tells which of them still owes it.
 */
#include "scenes/song_select_scene/PreviewClipCache.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "utilities/audio/AudioSourceUtility.h"

namespace Lumivane::Scenes::SongSelectScene {

using Utilities::Audio::AudioClipReference;
using Utilities::Audio::AudioSourceUtility;

PreviewClipCache::PreviewClipCache(Engine::CancellationToken owner_destruction)
    : owner_destruction_(std::move(owner_destruction)) {
    entries_.reserve(8);
}

PreviewClipCache::~PreviewClipCache() {
    Dispose();
}

std::shared_ptr<PreviewClipEntry> PreviewClipCache::Acquire() {
    if (disposed_ || pending_location_.empty())
        return nullptr;
    const std::string location = pending_location_;
    for (const auto& entry : entries_) {
        if (entry->Location == location)
            return entry;
    }
    const double now = Engine::Time::UnscaledTime();
    // A failure at 10.0 s refuses attempts until 11.0 s; infinity is later than every time, so
    // that location stays refused.
    if (const auto retry = retry_after_.find(location); retry != retry_after_.end() && now < retry->second)
        return nullptr;
    if (!AudioClipReference::IsPackageReady()) {
        retry_after_[location] = now + kRetrySeconds;
        return nullptr;
    }
    if (!AudioClipReference::IsListed(location)) {
        retry_after_[location] = std::numeric_limits<double>::infinity();
        Engine::Log::Warning("Song preview audio is missing: " + location);
        return nullptr;
    }
    auto entry = std::make_shared<PreviewClipEntry>(
        location, Engine::CancellationTokenSource::CreateLinkedTokenSource({owner_destruction_}));
    // Listed before the load starts, so that a second Acquire shares this entry and a Release
    // during the load finds it.
    entries_.push_back(entry);
    LoadEntryAsync(entry).Forget();
    return entry;
}

Engine::Task<> PreviewClipCache::LoadEntryAsync(std::shared_ptr<PreviewClipEntry> entry) {
    // Copied out of the entry because Release empties Cancellation while this flow may still be
    // waiting.
    const Engine::CancellationToken token = entry->Cancellation->Token();
    try {
        co_await Engine::WaitUntil([this] { return CanStartLoad(); }, token);
        ++running_loads_;
        // Marks that this entry holds a slot; a load cancelled while still queued has none to give
        // back.
        entry->IsCountedAsRunningLoad = true;
        const bool loaded = co_await entry->Handle.LoadAsync(token);
        token.ThrowIfCancellationRequested();
        if (!loaded)
            throw Engine::InvalidOperationException("Song preview audio failed to load: " + entry->Location);
        const std::shared_ptr<Engine::AudioClip> clip = entry->Handle.SharedAsset();
        const bool decoded = co_await AudioSourceUtility::EnsureLoadedAsync(clip, token);
        token.ThrowIfCancellationRequested();
        // A clip of no frames would give a preview window of nothing, so it fails like a bad file.
        if (!decoded || clip->Samples() <= 0)
            throw Engine::InvalidOperationException("Song preview audio failed to decode: " +
                                                    entry->Location);
        entry->Clip = clip;
        // Thirty seconds of stereo at 48000 Hz: 1440000 x 2 x 4 = 11520000 bytes.
        entry->SizeBytes = clip->Samples() * clip->Channels() * 4;
        // Cleared before Evict, because IsOverBudget skips entries that are still loading.
        entry->IsLoading = false;
        // Orders the list by finished load, not by request: if A was asked for before B but
        // finishes after it, the list becomes B, A.
        const auto found = std::ranges::find(entries_, entry);
        if (found != entries_.end()) {
            entries_.erase(found);
            entries_.push_back(entry);
        }
        Evict();
    } catch (const Engine::OperationCanceledException&) {
        // After a Release this returns at once and leaves the cache alone, which may be gone by
        // then; after a cancellation by the owner it does the release itself.
        Release(entry);
    } catch (const std::exception& error) {
        if (!entry->IsReleased) {
            retry_after_[entry->Location] = Engine::Time::UnscaledTime() + kRetrySeconds;
            Engine::Log::Warning(error.what());
            Release(entry);
        }
    }
    entry->IsLoading = false;
    entry->Cancellation.reset();
    // The successful load gives its slot back here; a released entry already did so in Release.
    if (!entry->IsReleased && entry->IsCountedAsRunningLoad)
        EndLoad(*entry);
}

void PreviewClipCache::EndLoad(PreviewClipEntry& entry) {
    entry.IsCountedAsRunningLoad = false;
    running_loads_ = std::max(0, running_loads_ - 1);
}

bool PreviewClipCache::IsOverBudget() const {
    std::size_t loaded = 0;
    std::int64_t bytes = 0;
    for (const auto& entry : entries_) {
        if (entry->IsLoading)
            continue;
        ++loaded;
        bytes += entry->SizeBytes;
    }
    return loaded > kMaxLoadedEntries || bytes > kMaxLoadedBytes;
}

void PreviewClipCache::Evict() {
    while (IsOverBudget()) {
        const auto victim = std::ranges::find_if(entries_, [this](const auto& entry) {
            return !entry->IsLoading && entry->Location != pending_location_ &&
                   entry->Location != playing_location_;
        });
        // Only loading, pending or playing clips are left, so the loop has to stop although the
        // budget is still exceeded.
        if (victim == entries_.end())
            return;
        Release(*victim);
    }
}

void PreviewClipCache::Release(const std::shared_ptr<PreviewClipEntry>& entry) {
    if (entry->IsReleased)
        return;
    // Held here: the list may hold the last share of the entry.
    const std::shared_ptr<PreviewClipEntry> keep = entry;
    // Compares with keep, since entry may refer to the very slot of entries_ that the erase
    // overwrites.
    std::erase(entries_, keep);
    // Set before Cancel, because the flow that resumes inside it reads this flag to leave the
    // cache and the slot count alone.
    keep->IsReleased = true;
    if (keep->IsLoading && keep->Cancellation) {
        // Taken out first: the cancelled flow resumes inside Cancel and ends by dropping its source.
        std::optional<Engine::CancellationTokenSource> cancellation =
            std::exchange(keep->Cancellation, std::nullopt);
        cancellation->Cancel();
    }
    keep->Clip.reset();
    // The reference holds the package's clip; letting it go frees the clip's samples once no
    // source plays it any more.
    keep->Handle.Release();
    if (keep->IsCountedAsRunningLoad)
        EndLoad(*keep);
}

void PreviewClipCache::Dispose() {
    if (disposed_)
        return;
    // Set first, so that an Acquire made while the loads are being cancelled gets nothing and adds
    // no entry.
    disposed_ = true;
    while (!entries_.empty())
        Release(entries_.back());
}

}  // namespace Lumivane::Scenes::SongSelectScene

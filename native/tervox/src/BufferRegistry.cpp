/*
 * Buffers travel from a lock-free arrivals stack into the handle map, and on to a draining list if
 * voices still hold them when they are released or replaced. Calls that look at the map adopt the
 * arrivals first, so a handle works as soon as Add has returned it. Acquire and Return keep the
 * voice count that decides when a retired buffer is freed.
 */
#include "BufferRegistry.h"

#include <algorithm>
#include <utility>

namespace tervox {
namespace {

std::atomic<std::intptr_t> next_handle{1};

}  // namespace

BufferRegistry::~BufferRegistry() {
    // The stack holds raw pointers that no destructor would free; once adopted, the map frees
    // them.
    TakeArrivals();
}

std::intptr_t BufferRegistry::Add(std::unique_ptr<AudioBuffer> buffer) {
    const std::intptr_t handle = next_handle.fetch_add(1, std::memory_order_relaxed);
    buffer->handle = handle;
    AudioBuffer* node = buffer.release();  // The arrivals stack owns it from here.
    node->next_arrival = arrivals_.load(std::memory_order_relaxed);
    // A failed exchange writes the current head into next_arrival, so the empty body simply
    // retries. Release order makes the samples and handle visible to the acquire in TakeArrivals.
    while (!arrivals_.compare_exchange_weak(node->next_arrival, node, std::memory_order_release,
                                            std::memory_order_relaxed)) {
    }
    return handle;
}

void BufferRegistry::TakeArrivals() {
    AudioBuffer* node = arrivals_.exchange(nullptr, std::memory_order_acquire);
    while (node != nullptr) {
        std::unique_ptr<AudioBuffer> owned(node);
        // The link must be read before the buffer moves into the map.
        node = node->next_arrival;
        owned->next_arrival = nullptr;
        const std::intptr_t handle = owned->handle;
        live_.emplace(handle, std::move(owned));
    }
}

bool BufferRegistry::Replace(std::intptr_t handle, std::unique_ptr<AudioBuffer> buffer) {
    TakeArrivals();
    const auto found = live_.find(handle);
    if (found == live_.end()) {
        return false;
    }
    buffer->handle = handle;
    // If voices still hold the old buffer it moves to draining_, while the handle already leads to
    // the new one.
    Retire(std::exchange(found->second, std::move(buffer)));
    return true;
}

void BufferRegistry::Release(std::intptr_t handle) {
    TakeArrivals();
    const auto found = live_.find(handle);
    if (found == live_.end()) {
        return;
    }
    Retire(std::move(found->second));
    live_.erase(found);
}

void BufferRegistry::ReleaseAll() {
    TakeArrivals();
    for (auto& [handle, buffer] : live_) {
        Retire(std::move(buffer));
    }
    live_.clear();
}

const AudioBuffer* BufferRegistry::Acquire(std::intptr_t handle) {
    TakeArrivals();
    const auto found = live_.find(handle);
    if (found == live_.end()) {
        return nullptr;
    }
    ++found->second->voice_refs;
    return found->second.get();
}

void BufferRegistry::Return(const AudioBuffer* buffer) {
    // The counter lives in the buffer but belongs to this control-thread-only registry.
    auto* owned = const_cast<AudioBuffer*>(buffer);
    --owned->voice_refs;
    // A buffer still in the map is not in draining_, so reaching zero frees nothing there. After
    // two Acquires and a Release, the first Return leaves the count at 1 and the second frees the
    // buffer.
    if (owned->voice_refs == 0) {
        std::erase_if(draining_,
                      [&](const std::unique_ptr<AudioBuffer>& entry) { return entry.get() == owned; });
    }
}

std::int64_t BufferRegistry::Frames(std::intptr_t handle) {
    TakeArrivals();
    const auto found = live_.find(handle);
    return found == live_.end() ? -1 : found->second->frames;
}

// With no voices left, the buffer is freed when the parameter goes out of scope.
void BufferRegistry::Retire(std::unique_ptr<AudioBuffer> buffer) {
    if (buffer->voice_refs > 0) {
        draining_.push_back(std::move(buffer));
    }
}

}  // namespace tervox

#include "BufferRegistry.h"

#include <algorithm>
#include <utility>

namespace tervox {
namespace {

std::atomic<std::intptr_t> next_handle{1};

}  // namespace

std::intptr_t BufferRegistry::Add(std::unique_ptr<AudioBuffer> buffer) {
    const std::intptr_t handle = next_handle.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard guard(lock_);
    live_.emplace(handle, std::move(buffer));
    return handle;
}

bool BufferRegistry::Replace(std::intptr_t handle, std::unique_ptr<AudioBuffer> buffer) {
    std::unique_ptr<AudioBuffer> old;
    std::lock_guard guard(lock_);
    const auto found = live_.find(handle);
    if (found == live_.end()) {
        return false;
    }
    old = std::exchange(found->second, std::move(buffer));
    RetireLocked(std::move(old));
    return true;
}

void BufferRegistry::Release(std::intptr_t handle) {
    std::lock_guard guard(lock_);
    const auto found = live_.find(handle);
    if (found == live_.end()) {
        return;
    }
    RetireLocked(std::move(found->second));
    live_.erase(found);
}

void BufferRegistry::ReleaseAll() {
    std::lock_guard guard(lock_);
    for (auto& [handle, buffer] : live_) {
        RetireLocked(std::move(buffer));
    }
    live_.clear();
}

const AudioBuffer* BufferRegistry::Acquire(std::intptr_t handle) {
    std::lock_guard guard(lock_);
    const auto found = live_.find(handle);
    if (found == live_.end()) {
        return nullptr;
    }
    ++found->second->voice_refs;
    return found->second.get();
}

void BufferRegistry::Return(const AudioBuffer* buffer) {
    std::lock_guard guard(lock_);
    // The counter lives in the buffer, which only this lock lets anyone touch.
    auto* owned = const_cast<AudioBuffer*>(buffer);
    --owned->voice_refs;
    if (owned->voice_refs == 0) {
        std::erase_if(draining_,
                      [&](const std::unique_ptr<AudioBuffer>& entry) { return entry.get() == owned; });
    }
}

std::int64_t BufferRegistry::Frames(std::intptr_t handle) const {
    std::lock_guard guard(lock_);
    const auto found = live_.find(handle);
    return found == live_.end() ? -1 : found->second->frames;
}

void BufferRegistry::RetireLocked(std::unique_ptr<AudioBuffer> buffer) {
    if (buffer->voice_refs > 0) {
        draining_.push_back(std::move(buffer));
    }
}

}  // namespace tervox

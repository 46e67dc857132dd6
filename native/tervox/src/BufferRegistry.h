#pragma once

// Owns every audio buffer of an engine and maps handles to them. Handles count up from 1 across every
// engine of the process and are never reused, so a stale handle, even one from an engine destroyed
// since, can only miss. A released buffer that voices still read stays alive until the last voice
// hands it back.
//
// Threads: Add runs on any thread and never waits: a new buffer goes onto a lock-free stack of
// arrivals that the control thread takes over at its next call. Everything else runs on the control
// thread alone, so the map needs no lock and Acquire never blocks. The audio thread never calls in;
// it only reads buffers handed to it through Acquire.

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "AudioBuffer.h"

namespace tervox {

class BufferRegistry {
  public:
    BufferRegistry() = default;
    ~BufferRegistry();
    BufferRegistry(const BufferRegistry&) = delete;
    BufferRegistry& operator=(const BufferRegistry&) = delete;

    // Takes ownership of a finished buffer and answers its new handle. Any thread.
    std::intptr_t Add(std::unique_ptr<AudioBuffer> buffer);
    // Puts new frames behind an existing handle; voices keep the frames they started with.
    bool Replace(std::intptr_t handle, std::unique_ptr<AudioBuffer> buffer);
    void Release(std::intptr_t handle);
    void ReleaseAll();
    // The buffer for one more voice, or null for an unknown handle. Each success needs one Return.
    const AudioBuffer* Acquire(std::intptr_t handle);
    void Return(const AudioBuffer* buffer);
    // Frames of the buffer, -1 for an unknown handle.
    std::int64_t Frames(std::intptr_t handle);

  private:
    // Moves the buffers added since the last call into the map.
    void TakeArrivals();
    void Retire(std::unique_ptr<AudioBuffer> buffer);

    // Owns the buffers on it until TakeArrivals adopts them.
    std::atomic<AudioBuffer*> arrivals_{nullptr};
    std::unordered_map<std::intptr_t, std::unique_ptr<AudioBuffer>> live_;
    // Released buffers that voices still play.
    std::vector<std::unique_ptr<AudioBuffer>> draining_;
};

}  // namespace tervox

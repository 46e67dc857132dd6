#pragma once

// Owns every audio buffer of an engine and maps handles to them. Handles count up from 1 across every
// engine of the process and are never reused, so a stale handle, even one from an engine destroyed
// since, can only miss. A released buffer that voices still read stays alive until
// the last voice hands it back.
//
// Threads: Create and Replace run on any thread; the rest on the control thread. One short lock guards
// the map (held for a lookup or an insert, never while copying samples); the audio thread never takes
// it and only ever sees buffers through Acquire.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "AudioBuffer.h"

namespace tervox {

class BufferRegistry {
  public:
    // Takes ownership of a finished buffer and answers its new handle.
    std::intptr_t Add(std::unique_ptr<AudioBuffer> buffer);
    // Puts new frames behind an existing handle; voices keep the frames they started with.
    bool Replace(std::intptr_t handle, std::unique_ptr<AudioBuffer> buffer);
    void Release(std::intptr_t handle);
    void ReleaseAll();
    // The buffer for one more voice, or null for an unknown handle. Each success needs one Return.
    const AudioBuffer* Acquire(std::intptr_t handle);
    void Return(const AudioBuffer* buffer);
    // Frames of the buffer, -1 for an unknown handle.
    std::int64_t Frames(std::intptr_t handle) const;

  private:
    void RetireLocked(std::unique_ptr<AudioBuffer> buffer);

    mutable std::mutex lock_;
    std::unordered_map<std::intptr_t, std::unique_ptr<AudioBuffer>> live_;
    // Released buffers that voices still play.
    std::vector<std::unique_ptr<AudioBuffer>> draining_;
};

}  // namespace tervox

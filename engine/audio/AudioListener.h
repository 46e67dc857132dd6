#pragma once

// The listener's pause: while it is on, every engine audio source holds its voice at its position
// (a scheduled start keeps what is left of its wait), and sources started meanwhile wait too; lifting
// it resumes them all where they were. The native DSP clock runs on, and what the gameplay sends
// straight to the native library (song, hit sounds) is not held. Main thread only.

#include <vector>

namespace Engine {

class AudioSource;

class AudioListener {
  public:
    static bool Pause() { return paused_; }
    static void SetPause(bool paused);

  private:
    friend class AudioSource;
    // Every live source, in creation order; changed only when a source is made or freed.
    static std::vector<AudioSource*>& Sources();

    static inline bool paused_ = false;
};

}  // namespace Engine

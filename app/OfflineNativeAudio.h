#pragma once

// The native audio engine of a headless tool run: created on the offline backend at a fixed output
// rate, so that OfflineAudioPlatform drives its DSP clock, and destroyed when the run leaves,
// whatever way it leaves. Main thread only.

namespace Lumivane::App {

class OfflineNativeAudio {
  public:
    static constexpr int kOutputRate = 48000;

    // Throws std::runtime_error when the native library cannot start offline.
    OfflineNativeAudio();
    ~OfflineNativeAudio();
    OfflineNativeAudio(const OfflineNativeAudio&) = delete;
    OfflineNativeAudio& operator=(const OfflineNativeAudio&) = delete;
};

}  // namespace Lumivane::App

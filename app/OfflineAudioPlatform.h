#pragma once

// A platform for headless runs that also drives the native audio library's offline output: at each
// frame's platform step it mixes as many frames as the unscaled clock has moved since the last one,
// so the DSP clock advances with the frame pump. The mix can go to a WAV file from the moment it
// is asked for (the game's --audio-out: the whole run; lumivane-play's: the play), and a listener
// can hear each step's mix (lumivane-calibrate's tapper). Everything else is forwarded to the
// wrapped platform. Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/core/IPlatform.h"

namespace Lumivane::App {

class OfflineAudioPlatform final : public Engine::IPlatform {
  public:
    explicit OfflineAudioPlatform(Engine::IPlatform& inner) : inner_(inner) {}
    // Finishes the WAV file when one is being written.
    ~OfflineAudioPlatform() override;
    OfflineAudioPlatform(const OfflineAudioPlatform&) = delete;
    OfflineAudioPlatform& operator=(const OfflineAudioPlatform&) = delete;

    // Writes everything mixed from now on to a 32-bit float stereo WAV file at the output rate. The
    // native engine must exist; throws std::runtime_error "<path>: cannot write the mix" otherwise or
    // when the file cannot be opened. With a limit (seconds of mix), a run that goes on longer has
    // its file closed at the limit, with an error in the log, so a run-away cannot fill the disk.
    void BeginMixFile(const std::string& path,
                      double limit_seconds = std::numeric_limits<double>::infinity());
    // Finishes the WAV file now, when one is being written; the mixing goes on.
    void EndMixFile();
    // The file was closed at its limit.
    bool MixLimitReached() const { return limit_reached_; }

    // Hears the mix of every platform step: its frames (interleaved stereo) and the DSP time (s)
    // of the first one. Null stops listening.
    using MixListener = std::function<void(std::span<const float> frames, double first_dsp_time)>;
    void SetMixListener(MixListener listener) { listener_ = std::move(listener); }

    void PollEvents() override;
    void BeginInput() override { inner_.BeginInput(); }
    void Render() override { inner_.Render(); }
    void Present() override { inner_.Present(); }

  private:
    Engine::IPlatform& inner_;
    std::int64_t frames_mixed_ = 0;
    bool writing_ = false;
    bool limit_reached_ = false;
    std::string path_;
    // Frames the file may still take.
    double frames_left_ = 0.0;
    MixListener listener_;
    // The listener's copy of one step's mix; grows to the longest step and stays.
    std::vector<float> heard_;
};

}  // namespace Lumivane::App

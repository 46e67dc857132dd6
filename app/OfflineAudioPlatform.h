#pragma once

// A platform for headless runs that also drives the native audio library's offline output: at each
// frame's platform step it mixes as many frames as the unscaled clock has moved since the last one,
// so the DSP clock advances with the frame pump. Everything else is forwarded to the wrapped
// platform. Main thread only.

#include <cstdint>

#include "engine/core/IPlatform.h"

namespace Lumivane::App {

class OfflineAudioPlatform final : public Engine::IPlatform {
  public:
    explicit OfflineAudioPlatform(Engine::IPlatform& inner) : inner_(inner) {}

    void PollEvents() override;
    void BeginInput() override { inner_.BeginInput(); }
    void Render() override { inner_.Render(); }
    void Present() override { inner_.Present(); }

  private:
    Engine::IPlatform& inner_;
    std::int64_t frames_mixed_ = 0;
};

}  // namespace Lumivane::App

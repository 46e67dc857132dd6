#pragma once

// The platform step of a run played by the scripted tapper: it stands the tapper's clock at the
// frame's real time, lets the wrapped platform poll (the offline platform mixes, and the tapper
// hears), then hands the taps now due to the touch handler, so they arrive before the frame's
// update. Everything else is forwarded. Main thread only.

#include "engine/base/Time.h"
#include "engine/core/IPlatform.h"
#include "tools/calibrate/ScriptedTapper.h"

namespace Tools {

class TapperPlatform final : public Engine::IPlatform {
  public:
    TapperPlatform(Engine::IPlatform& inner, ScriptedTapper& tapper) : inner_(inner), tapper_(tapper) {}

    void PollEvents() override {
        tapper_.BeginFrame(Engine::Time::RealtimeSinceStartup());
        inner_.PollEvents();
        tapper_.Deliver();
    }
    void BeginInput() override { inner_.BeginInput(); }
    void Render() override { inner_.Render(); }
    void Present() override { inner_.Present(); }

  private:
    Engine::IPlatform& inner_;
    ScriptedTapper& tapper_;
};

}  // namespace Tools

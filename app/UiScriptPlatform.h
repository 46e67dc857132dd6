#pragma once

// Wraps the platform of a UI-script run so that a scripted key press is reported while the
// platform polls its events, exactly as a real key would be, and is seen by every update of one
// frame. Main thread only.

#include "engine/core/IPlatform.h"
#include "engine/core/KeyInput.h"

namespace Lumivane::App {

class UiScriptPlatform final : public Engine::IPlatform {
  public:
    explicit UiScriptPlatform(Engine::IPlatform& inner) : inner_(inner) {}

    // Reported at the next poll.
    void PressBack() { back_pending_ = true; }

    void PollEvents() override {
        inner_.PollEvents();
        if (back_pending_)
            Engine::KeyInput::Press(Engine::Key::Back);
        back_pending_ = false;
    }
    void BeginInput() override { inner_.BeginInput(); }
    void Render() override { inner_.Render(); }
    void Present() override { inner_.Present(); }

  private:
    Engine::IPlatform& inner_;
    bool back_pending_ = false;
};

}  // namespace Lumivane::App

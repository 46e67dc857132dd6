#pragma once

// A touch handler fed by the engine's own touches (Engine::TouchInput, which the window platform
// fills from SDL's fingers): while it has subscribers, a "__touchRecv__" object with an
// EngineTouchReceiver turns each frame's touches into frames, positions in screen pixels from the
// bottom-left corner, times in seconds of the engine's real time since start-up. Every lift or
// cancel is followed by a null frame at the same time. The library offers it beside the platform
// touch handler; the game uses the latter.
// Main thread only: the engine's touches, the receiver and its feeds all live there.

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/WeakHandle.h"
#include "input/core/InputHandler.h"
#include "input/core/ReferenceCue.h"

namespace Halvoric::Input::Engine {

class EngineTouchReceiver;

class EngineTouchHandler : public InputHandler {
  public:
    static constexpr const char* kReceiverName = "__touchRecv__";

    // Fails with a not-supported error when the engine reports no touchscreen.
    EngineTouchHandler();
    ~EngineTouchHandler() override { Deactivate(); }

    void Dispose(bool disposing) override;
    bool IsNullable() const override { return true; }
    std::uint8_t Dimension() const override { return 2; }
    // Pixels with the engine's screen origin (bottom-left): already screen space.
    const Input::ReferenceCue& ReferenceCue() const override;
    // "Touch" for 0; any other number fails with an argument-out-of-range error for "type".
    std::string GetTypeName(std::int32_t type) const override;
    // The engine's real time since start-up in seconds (neither scaled nor paused).
    double GetCurrentTimestamp() const override;

  protected:
    void Activate() override;
    void Deactivate() override;

  private:
    friend class EngineTouchReceiver;

    ::Engine::WeakHandle<::Engine::GameObject> receiver_object_;
};

}  // namespace Halvoric::Input::Engine

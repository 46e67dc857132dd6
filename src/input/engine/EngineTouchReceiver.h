#pragma once

// The component behind EngineTouchHandler: every frame it feeds the handler the engine's touches
// that changed (a finger that stayed still is skipped; one that went down is stamped with its start
// time, the others with the time of their latest change; a lifted or cancelled one is followed by a
// null frame at the same time), then ends the batch at the engine's real time. Extended touch
// tracking is on while it is enabled. Main thread only.

#include "engine/core/Component.h"

namespace Halvoric::Input::Engine {

class EngineTouchHandler;

class EngineTouchReceiver : public ::Engine::Component {
  public:
    // The handler outlives the receiver or clears it first (EngineTouchHandler::Deactivate).
    explicit EngineTouchReceiver(EngineTouchHandler* handler) : handler_(handler) {}

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    friend class EngineTouchHandler;

    EngineTouchHandler* handler_;
};

}  // namespace Halvoric::Input::Engine

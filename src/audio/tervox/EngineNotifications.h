#pragma once

// The application notifications the native audio binding listens to: focus changes (true when the
// application has focus) and quitting. The platform layer raises them. This is the binding's own
// seam until the engine's application loop offers these events itself. Main thread.

#include "engine/base/Event.h"

namespace Plugins::Tervox::Audio {

class EngineNotifications {
  public:
    static Engine::Event<bool>& FocusChanged() {
        static Engine::Event<bool> event;
        return event;
    }
    static Engine::Event<>& Quitting() {
        static Engine::Event<> event;
        return event;
    }
};

}  // namespace Plugins::Tervox::Audio

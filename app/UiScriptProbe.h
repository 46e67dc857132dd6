#pragma once

// What a UI script can check beyond the screen: the settings the store wrote and the hub's
// settings-changed events, counted since the last look, and the warnings and errors logged since
// the run began. It listens from construction to destruction. The log side may be fed from any
// thread; everything else is main thread only.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Log.h"

namespace Lumivane::App {

class UiScriptProbe {
  public:
    UiScriptProbe();
    ~UiScriptProbe();
    UiScriptProbe(const UiScriptProbe&) = delete;
    UiScriptProbe& operator=(const UiScriptProbe&) = delete;

    struct Counts {
        int writes = 0;
        int events = 0;
    };
    // The counts since the previous call (or construction), which start again from 0.
    Counts TakeCounts();
    // Whether a warning or error logged so far contains the text.
    bool Logged(std::string_view text) const;

  private:
    Counts counts_;
    Engine::EventHandlerId store_changed_ = 0;
    Engine::EventHandlerId hub_changed_ = 0;
    Engine::Log::ListenerId log_listener_ = 0;
    mutable std::mutex lines_lock_;
    std::vector<std::string> lines_;
};

}  // namespace Lumivane::App

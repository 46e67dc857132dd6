#pragma once

// Carries the touch library's own log (Shared::Logger) into the engine log, so a handler that
// failed to start or an exception inside the touch callback reaches the game's log like every
// other failure, each line led by its category. A failure inside the callback (level 4 and above)
// is an error; a handler that could not start (3) is a warning, since a headless run has no touch
// proxy and plays on without touches; the rest is information. Attached once at subsystem registration and
// kept for the process. Any thread: lines arrive on the thread that logs them, and the engine log takes whole
// lines.

#include <string>
#include <string_view>

#include "input/common/logging/LoggerListener.h"

namespace Halvoric::Input::Engine::Extension {

class EngineLogListener final : public Common::Logging::LoggerListener {
  public:
    EngineLogListener() = default;

    // Attaches the process's listener to Shared::Logger(); attaching again keeps one.
    static void AttachToShared();

    using LoggerListener::OnLog;
    void OnLog(int level, std::string_view category, const std::string& message) override;
};

}  // namespace Halvoric::Input::Engine::Extension

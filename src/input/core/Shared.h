#pragma once

// The touch input library's own logger, written with the category "Input" and the levels 1
// (information), 3 (a handler that failed to start) and 4 (a failure inside the touch callback).
// The game carries them into its own log (Engine::Extension::EngineLogListener). Any thread.

#include "input/common/logging/Logger.h"

namespace Halvoric::Input {

class Shared {
  public:
    static constexpr const char* kCategory = "Input";

    // Created at first use; lives for the rest of the process.
    static Common::Logging::Logger& Logger();
};

}  // namespace Halvoric::Input

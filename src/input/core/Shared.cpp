/*
 * Hands out one function-local static logger, whose initialization C++ makes thread-safe.
 */
#include "input/core/Shared.h"

namespace Halvoric::Input {

Common::Logging::Logger& Shared::Logger() {
    static Common::Logging::Logger logger;
    return logger;
}

}  // namespace Halvoric::Input

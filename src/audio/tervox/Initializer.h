#pragma once

// Start-up of the audio plug-in: at the engine's start-up hook it recreates the native engine and
// ties its destruction to the application's quit. Failures on the way are logged with their inner
// exceptions and start-up goes on. Main thread.

#include <exception>

namespace Plugins::Tervox::Audio {

class Initializer {
  public:
    static void RuntimeInitialize();
    // Logs the exception, then each exception nested inside it in turn, `max_nested` in all at most
    // (none when it is 0 or less).
    static void LogNestedException(std::exception_ptr error, int max_nested);
};

}  // namespace Plugins::Tervox::Audio

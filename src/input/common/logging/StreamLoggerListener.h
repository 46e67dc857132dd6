#pragma once

// A listener that writes every line to a byte stream as UTF-8 text:
// "[<UTC time, ISO 8601 with seven fractional digits>] [<level>] <<category>> <message>\n".
// Text that is not valid UTF-8 fails the write. The stream is the caller's and must outlive the
// listener. Any thread: each line is written whole under the listener's lock.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <ostream>

#include "input/common/logging/LoggerListener.h"

namespace Halvoric::Common::Logging {

class StreamLoggerListener : public LoggerListener {
  public:
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    // The clock stamps each line; tests pass a fixed one.
    explicit StreamLoggerListener(std::ostream& stream, UtcClock clock = &std::chrono::system_clock::now);

    bool AutoFlush() const { return auto_flush_.load(); }
    void SetAutoFlush(bool auto_flush) { auto_flush_.store(auto_flush); }

    using LoggerListener::OnLog;
    void OnLog(int level, std::string_view category, const std::string& message) override;

  private:
    std::ostream& stream_;
    UtcClock clock_;
    std::atomic<bool> auto_flush_ = false;
    std::mutex mutex_;
};

}  // namespace Halvoric::Common::Logging

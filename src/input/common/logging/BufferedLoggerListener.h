#pragma once

// A listener that keeps every line in a first-in first-out queue until someone drains it. Any
// thread: logging and draining share the queue's lock, which is held while the drain callback runs.

#include <deque>
#include <functional>
#include <mutex>

#include "input/common/logging/LogEntry.h"
#include "input/common/logging/LoggerListener.h"

namespace Halvoric::Common::Logging {

class BufferedLoggerListener : public LoggerListener {
  public:
    using LoggerListener::OnLog;
    void OnLog(int level, std::string_view category, const std::string& message) override;

    // Hands the entries to the callback oldest first, removing each before its call, until the queue
    // is empty. An empty callback just drains; a failing one stops the drain after its entry.
    void Enumerate(const std::function<void(const LogEntry&)>& callback);

  private:
    std::mutex mutex_;
    std::deque<LogEntry> entries_;
};

}  // namespace Halvoric::Common::Logging

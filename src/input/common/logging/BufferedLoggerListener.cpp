#include "input/common/logging/BufferedLoggerListener.h"

namespace Halvoric::Common::Logging {

void BufferedLoggerListener::OnLog(int level, std::string_view category, const std::string& message) {
    std::lock_guard lock(mutex_);
    entries_.push_back(LogEntry{level, std::string(category), message});
}

void BufferedLoggerListener::Enumerate(const std::function<void(const LogEntry&)>& callback) {
    std::lock_guard lock(mutex_);
    while (!entries_.empty()) {
        LogEntry entry = std::move(entries_.front());
        entries_.pop_front();
        if (callback)
            callback(entry);
    }
}

}  // namespace Halvoric::Common::Logging

#pragma once

// One logged line as a value: level, category and message, compared by value. Plain value type,
// any thread.

#include <string>

namespace Halvoric::Common::Logging {

struct LogEntry {
    int Level = 0;
    std::string Category;
    std::string Message;

    bool operator==(const LogEntry&) const = default;

    // "LogEntry { Level = 3, Category = Input, Message = text }".
    std::string ToString() const;
};

}  // namespace Halvoric::Common::Logging

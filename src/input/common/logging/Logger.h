#pragma once

// A level-and-category logger that fans every message out to its attached listeners. Levels are
// plain integers chosen by the caller. Any thread: adding, removing and logging share one
// reentrant lock, which is held while the listeners run.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "input/common/logging/LoggerListener.h"

namespace Halvoric::Common::Logging {

class Logger {
  public:
    // Attaching the same listener twice keeps one entry. The logger shares ownership while attached.
    void AddListener(std::shared_ptr<LoggerListener> listener);
    void RemoveListener(const std::shared_ptr<LoggerListener>& listener);

    void Log(int level, std::string_view category, const std::string& message);

    // Formats the arguments into the message (the same text in every locale), then the string form.
    template <typename Arg, typename... Args>
    void Log(int level,
             std::string_view category,
             fmt::format_string<Arg, Args...> format,
             Arg&& arg,
             Args&&... args) {
        Log(level, category, fmt::format(format, std::forward<Arg>(arg), std::forward<Args>(args)...));
    }

    // A null array fails with an argument-null error for "message".
    void Log(int level, std::string_view category, const std::vector<char>* message);
    void Log(int level,
             std::string_view category,
             const std::vector<char>& chars,
             std::size_t index,
             std::size_t length);
    void Log(int level, std::string_view category, const char* chars, std::size_t length);

  private:
    std::recursive_mutex mutex_;
    std::vector<std::shared_ptr<LoggerListener>> listeners_;
};

}  // namespace Halvoric::Common::Logging

#pragma once

// The engine log: information, warnings, errors and exceptions, each with an optional context.
// Lines go to standard error unless a capture is active, which tests use to read what was said,
// and to every listener (an in-game console) either way. Never pass a password, token or key to
// it: what is logged may be shown on screen. Any thread; lines are written whole under a lock.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/LogContext.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // The context's name, empty when none was given.
};

class Log {
  public:
    static void Info(std::string_view message, const LogContext* context = nullptr);
    static void Warning(std::string_view message, const LogContext* context = nullptr);
    static void Error(std::string_view message, const LogContext* context = nullptr);
    // Logs the exception's type-independent text. Cancellations are not failures and are not logged.
    static void Exception(const std::exception& error, const LogContext* context = nullptr);
    static void Exception(const std::exception_ptr& error, const LogContext* context = nullptr);

    static void Write(LogLevel level, std::string_view message, const LogContext* context);

    // While alive, every line is kept here instead of being printed. Captures nest; the innermost wins.
    class ScopedCapture {
      public:
        ScopedCapture();
        ~ScopedCapture();
        ScopedCapture(const ScopedCapture&) = delete;
        ScopedCapture& operator=(const ScopedCapture&) = delete;

        std::vector<LogEntry> Entries() const;
        // True when some line of the level contains the text.
        bool Contains(LogLevel level, std::string_view text) const;
        void Clear();

      private:
        friend class Log;
        ScopedCapture* previous_;
        std::vector<LogEntry> entries_;
    };

    // When true, lines below Warning are not printed (captures and listeners still see them). Off
    // by default.
    static void SetQuiet(bool quiet);

    // A listener is called with every line on the thread that wrote it, under the log's lock: it
    // must be quick, must not log, and must not wait for another thread that may log.
    // The views are valid only during the call.
    using Listener = std::function<void(LogLevel level, std::string_view message, std::string_view context)>;
    using ListenerId = std::uint64_t;
    static ListenerId AddListener(Listener listener);
    // Once this returns, the listener is not called any more. Unknown ids are ignored.
    static void RemoveListener(ListenerId id);
};

}  // namespace Engine

#pragma once

// A receiver of the lines written to a Logger. Subclasses implement the string form; the
// character forms exist so a listener can take a message without a string being built for it.
// Called on whichever thread logs, with the logger's lock held: a listener must not add itself to
// or remove itself from that logger from another thread while it runs.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Halvoric::Common::Logging {

class LoggerListener {
  public:
    virtual ~LoggerListener() = default;
    LoggerListener(const LoggerListener&) = delete;
    LoggerListener& operator=(const LoggerListener&) = delete;

    // Releases what the listener holds; calls Dispose(true).
    void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing);

    virtual void OnLog(int level, std::string_view category, const std::string& message) = 0;
    // Forwards length characters from index on to the pointer form; a range past the array's end
    // fails with an argument-out-of-range error.
    virtual void OnLog(int level,
                       std::string_view category,
                       const std::vector<char>& chars,
                       std::size_t index,
                       std::size_t length);
    // Builds a string of length characters and calls the string form.
    virtual void OnLog(int level, std::string_view category, const char* chars, std::size_t length);

  protected:
    LoggerListener() = default;
};

}  // namespace Halvoric::Common::Logging

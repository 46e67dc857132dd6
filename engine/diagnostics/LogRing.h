#pragma once

// The most recent log lines, at most a fixed number, each cut to a fixed length: what an in-game
// console shows. While it lives it listens to the engine log, so lines from every thread land in
// it; older lines fall out as new ones come. Its slots keep their storage, so once each slot has
// held a long line, adding lines does not touch the heap. Lines carry only what was logged, and
// nothing secret is ever logged.
//
// Add may be called from any thread (the log listener does); the rest on the reading thread.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace Engine {

class LogRing {
  public:
    static constexpr std::size_t kMaxLineLength = 200;

    explicit LogRing(std::size_t capacity);
    ~LogRing();
    LogRing(const LogRing&) = delete;
    LogRing& operator=(const LogRing&) = delete;

    void Add(LogLevel level, std::string_view message);

    // Changes with every added line, so a reader redraws only when it moved.
    std::uint64_t Version() const;
    // Writes the last count lines, oldest first, one per line with a level prefix for warnings and
    // worse, into text (cleared first).
    void CopyRecent(std::size_t count, std::string& text) const;
    std::size_t Count() const;

  private:
    struct Line {
        LogLevel level = LogLevel::Info;
        std::string text;
    };

    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    std::uint64_t version_ = 0;
    Log::ListenerId listener_ = 0;
};

}  // namespace Engine

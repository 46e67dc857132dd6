#pragma once

// A chart text that cannot be read or played: where (line and column from 1, columns in characters)
// and why. The failure that caused it (format, overflow, out-of-range, invalid-operation, invalid
// data) is nested inside, for callers that tell the kinds apart. Any thread.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Exceptions.h"

namespace Lumivane::Gameplay::Chart {

class ChartReadException : public Engine::FormatException {
  public:
    ChartReadException(int line, int column, std::string reason);

    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Reason() const { return reason_; }
    // "FILE:LINE:COLUMN: reason", the form every tool reports it in.
    std::string InFile(std::string_view file) const;

    // Chart text as a message quotes it: at most kExcerptLength characters, then "…", so a huge
    // token cannot make a huge message.
    static constexpr std::size_t kExcerptLength = 40;
    static std::string Excerpt(std::string_view text);

  private:
    int line_;
    int column_;
    std::string reason_;
};

}  // namespace Lumivane::Gameplay::Chart

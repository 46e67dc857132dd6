#pragma once

// A chart text that cannot be read: where (line and column from 1, columns in characters) and why.
// The failure that caused it (format, overflow, out-of-range, invalid-operation) is nested inside,
// for callers that tell the kinds apart. Any thread.

#include <string>

#include "engine/base/Exceptions.h"

namespace Lumivane::Gameplay::Chart {

class ChartReadException : public Engine::FormatException {
  public:
    ChartReadException(int line, int column, std::string reason);

    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Reason() const { return reason_; }

  private:
    int line_;
    int column_;
    std::string reason_;
};

}  // namespace Lumivane::Gameplay::Chart

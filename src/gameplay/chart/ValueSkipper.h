#pragma once

// Skips one unread argument of a list up to its terminator (',' or ')', not consumed), stepping over
// quoted strings and bracketed values. Iterative, so deep nesting cannot exhaust the stack; nesting
// past kMaxDepth and the end of the input inside a value are FormatExceptions. Main thread or any
// one thread at a time.

#include "gameplay/chart/ChartTextReader.h"

namespace Lumivane::Gameplay::Chart {

class ValueSkipper {
  public:
    static constexpr int kMaxDepth = 256;

    explicit ValueSkipper(ChartTextReader& reader) : reader_(reader) {}

    void SkipValue();

  private:
    void SkipString();

    ChartTextReader& reader_;
};

}  // namespace Lumivane::Gameplay::Chart

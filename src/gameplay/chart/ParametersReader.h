#pragma once

// Reads the typed arguments of one parenthesised list and, on Dispose, skips whatever the handler
// left unread up to and including the ')'. Created at the keyword (or at the '(' of a node), it
// consumes an optional '('. Conversion failures are FormatException or OverflowException; use after
// Dispose is ObjectDisposedException. Main thread or any one thread at a time.

#include "gameplay/chart/ChartTextReader.h"

namespace Lumivane::Gameplay::Chart {

class ParametersReader {
  public:
    explicit ParametersReader(ChartTextReader& reader);

    // Moves to the next argument: blanks and one optional ',' between arguments.
    void NextParameter();
    bool ReadBool();
    int ReadInt();
    float ReadFloat();
    void Dispose();

    ChartTextReader& Reader() { return reader_; }

  private:
    enum class Place { BeforeFirst, Within, Finished };

    void ThrowIfFinished() const;
    // The next argument's run of characters of the class; end of input is a FormatException.
    std::string_view ReadRun(ChartTextReader::Predicate predicate);

    ChartTextReader& reader_;
    Place place_ = Place::BeforeFirst;
};

}  // namespace Lumivane::Gameplay::Chart

#include "gameplay/chart/ChartReadException.h"

namespace Lumivane::Gameplay::Chart {

ChartReadException::ChartReadException(int line, int column, std::string reason)
    : Engine::FormatException(std::to_string(line) + ":" + std::to_string(column) + ": " + reason),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

}  // namespace Lumivane::Gameplay::Chart

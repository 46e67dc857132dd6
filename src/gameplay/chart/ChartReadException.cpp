/*
 * Builds chart errors that carry their position and shortens the chart text quoted in them.
 */
#include "gameplay/chart/ChartReadException.h"

namespace Lumivane::Gameplay::Chart {

// The base is built first, so its message reads the reason before the member takes it by move.
ChartReadException::ChartReadException(int line, int column, std::string reason)
    : Engine::FormatException(std::to_string(line) + ":" + std::to_string(column) + ": " + reason),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

std::string ChartReadException::InFile(std::string_view file) const {
    return std::string(file) + ":" + std::to_string(line_) + ":" + std::to_string(column_) + ": " + reason_;
}

// Exactly 40 characters come back whole; the lead byte of a 41st triggers the cut just before it.
std::string ChartReadException::Excerpt(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Count UTF-8 lead bytes only, so a character is never cut in two.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == kExcerptLength) {
            return std::string(text.substr(0, i)) + "\u2026";
        }
    }
    return std::string(text);
}

}  // namespace Lumivane::Gameplay::Chart

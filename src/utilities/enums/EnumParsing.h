#pragma once

// Turns a stored number back into an enum value by its position among the enum's declared values
// (song select stores its sort key and difficulty this way). An enum E takes part by declaring,
// next to itself, `constexpr std::array<E, N> DeclaredValues(E)` listing every member; the lookup
// finds it by argument-dependent lookup. Pure functions; any thread.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/base/NumberFormat.h"

namespace Lumivane::Utilities {

class EnumParsing {
  public:
    // value becomes E's i-th declared value in ascending order, where i is the text read as an
    // invariant integer (white space around it and a sign allowed) plus offset. False, with value
    // left at E's zero, when the text is not an integer or i falls outside the values.
    template <typename E>
    static bool TryParseByPosition(std::string_view text, int offset, E& value) {
        value = E{};
        int number = 0;
        if (!Engine::NumberFormat::TryParseInt32(text, number))
            return false;
        auto values = DeclaredValues(E{});
        std::ranges::sort(values);
        const std::int64_t index = std::int64_t{number} + offset;
        if (index < 0 || index >= static_cast<std::int64_t>(values.size()))
            return false;
        value = values[static_cast<std::size_t>(index)];
        return true;
    }
};

}  // namespace Lumivane::Utilities

#pragma once

// Character classes of the chart text (ASCII only, except blanks, which follow the Unicode white-space
// test). Pure functions; any thread.

namespace Lumivane::Gameplay::Chart {

class CharClasses {
  public:
    static constexpr bool InRange(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }
    static constexpr bool IsDigit(char32_t c) { return InRange(c, U'0', U'9'); }
    static constexpr bool IsIntegerChar(char32_t c) { return IsDigit(c) || c == U'+' || c == U'-'; }
    static constexpr bool IsFloatChar(char32_t c) { return IsIntegerChar(c) || c == U'.'; }
    static constexpr bool IsLetter(char32_t c) { return InRange(c, U'a', U'z') || InRange(c, U'A', U'Z'); }
    static constexpr bool IsLetterOrDigit(char32_t c) { return IsLetter(c) || IsDigit(c); }
    static constexpr bool IsBlank(char32_t c) {
        if (c < 0x80) {
            return c == U' ' || InRange(c, U'\t', U'\r');
        }
        return c == 0x85 || c == 0xA0 || c == 0x1680 || InRange(c, 0x2000, 0x200A) || c == 0x2028 ||
               c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
    }
};

}  // namespace Lumivane::Gameplay::Chart

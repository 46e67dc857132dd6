#pragma once

// Decoding of UTF-8 text one code point at a time, for text layout and font lookup. Malformed
// sequences decode as U+FFFD and consume one byte, so bad text shows a replacement glyph instead
// of derailing the rest of the line. Pure functions; any thread.

#include <cstddef>
#include <string_view>

namespace Engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at position and advances position past it. position must be inside text.
char32_t Next(std::string_view text, std::size_t& position);

}  // namespace Engine::Utf8

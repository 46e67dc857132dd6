/*
 * Decodes one UTF-8 sequence per call by reading the length from the lead byte, then folding in
 * six bits from each continuation byte.
 */
#include "engine/text/Utf8.h"

namespace Engine::Utf8 {

// The position moves past the whole sequence only once it has proved valid. The bytes E6 97 A5
// give 6, then 0x197, then 0x65E5.
char32_t Next(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    int continuation_count = 0;
    char32_t code_point = 0;
    // The smallest value that needs this sequence length. C1 81 would decode to 0x41, below 0x80,
    // and is refused.
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        continuation_count = 1;
        code_point = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation_count = 2;
        code_point = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation_count = 3;
        code_point = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++position;
        return kReplacement;
    }
    // The index of the last expected byte must lie inside the text, which keeps the loop below
    // from reading past the end.
    if (position + continuation_count >= text.size()) {
        ++position;
        return kReplacement;
    }
    for (int i = 1; i <= continuation_count; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        // Skipping only the lead byte lets the next call start at the byte that broke the
        // sequence, so E6 41 gives a replacement and then 'A'.
        if ((next & 0xC0) != 0x80) {
            ++position;
            return kReplacement;
        }
        code_point = (code_point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    if (code_point < minimum || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        ++position;
        return kReplacement;
    }
    position += continuation_count + 1;
    return code_point;
}

}  // namespace Engine::Utf8

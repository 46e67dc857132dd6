/*
 * Decodes the stream into a single look-ahead character, refilling a fixed buffer whenever it runs
 * dry. The header's Advance takes ASCII bytes straight from that buffer and falls back to
 * DecodeNext, which draws on NextByte, for everything else. The reads here test the look-ahead and
 * consume it through Advance, so character and position move together. Both ReadWhile forms fill
 * the same run buffer.
 */
#include "gameplay/chart/ChartTextReader.h"

#include <ios>

#include "engine/base/Exceptions.h"
#include "gameplay/chart/CharClasses.h"

namespace Lumivane::Gameplay::Chart {
namespace {

constexpr int kEnd = -1;

}  // namespace

// Relies on c being a valid code point, as DecodeNext has checked. U+00E9 becomes 0xC3 0xA9: 0xE9
// >> 6 is 3, and its low six bits are 0x29.
void ChartTextReader::AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

ChartTextReader::ChartTextReader(std::istream& stream) : stream_(stream) {
    // The first character is read at once, so the position starts on it.
    position_ = {1, 0};
    // current_ is still 0, not a newline, so this step moves column 0 to 1.
    Advance();
    token_ = position_;
}

int ChartTextReader::NextByte() {
    if (buffer_pos_ == buffer_size_) {
        stream_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        // A short last read also sets failbit, so the byte count decides what arrived and only
        // bad() means an error.
        buffer_size_ = static_cast<std::size_t>(stream_.gcount());
        buffer_pos_ = 0;
        // A failing stream must not read as a chart that simply ends there.
        if (stream_.bad()) {
            throw std::ios_base::failure("Reading the chart text failed.");
        }
        if (buffer_size_ == 0) {
            return kEnd;
        }
    }
    // Without the unsigned cast, a 0xFF byte could come out as -1 and pass for kEnd.
    return static_cast<unsigned char>(buffer_[buffer_pos_++]);
}

char32_t ChartTextReader::DecodeNext() {
    const int first = NextByte();
    if (first == kEnd) {
        // The flag marks the end, not the returned 0, because a NUL character in the text decodes
        // to 0 as well.
        at_end_ = true;
        return 0;
    }
    if (first < 0x80) {
        return static_cast<char32_t>(first);
    }
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte gives the length and the top bits: 0xE2 0x82 0xAC starts with 2, then 0x82,
    // then 0x20AC. The minimum catches overlong forms, such as 0xC0 0x80 for 0.
    if ((first & 0xE0) == 0xC0) {
        extra = 1;
        value = first & 0x1F;
        minimum = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2;
        value = first & 0x0F;
        minimum = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3;
        value = first & 0x07;
        minimum = 0x10000;
    } else {
        ThrowInvalidUtf8();
    }
    for (int i = 0; i < extra; ++i) {
        const int next = NextByte();
        if (next == kEnd || (next & 0xC0) != 0x80) {
            ThrowInvalidUtf8();
        }
        value = (value << 6) | static_cast<char32_t>(next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ThrowInvalidUtf8();
    }
    return value;
}

void ChartTextReader::ThrowInvalidUtf8() {
    // Advance moves the position before it decodes, so position_ already names the bad character.
    token_ = position_;
    throw Engine::FormatException("The text is not valid UTF-8.");
}

std::optional<char32_t> ChartTextReader::AcceptIf(Predicate predicate) {
    if (predicate == nullptr) {
        ThrowNullPredicate();
    }
    if (at_end_ || !predicate(current_)) {
        return std::nullopt;
    }
    const char32_t c = current_;
    Advance();
    return c;
}

// The limit counts characters, not bytes; 0 gives an empty run.
std::optional<std::string_view> ChartTextReader::ReadWhile(Predicate predicate, std::size_t limit) {
    if (predicate == nullptr) {
        ThrowNullPredicate();
    }
    if (at_end_) {
        return std::nullopt;
    }
    run_.clear();
    for (std::size_t count = 0; count < limit && !at_end_ && predicate(current_); ++count) {
        AppendUtf8(run_, current_);
        Advance();
    }
    return std::string_view(run_);
}

// Blanks stay consumed even when c does not follow.
std::optional<char32_t> ChartTextReader::Accept(char32_t c) {
    if (!SkipBlanks()) {
        return std::nullopt;
    }
    if (current_ != c) {
        return std::nullopt;
    }
    Advance();
    return c;
}

bool ChartTextReader::TryAccept(char32_t c) {
    return Accept(c).has_value();
}

void ChartTextReader::ThrowNullPredicate() {
    throw Engine::ArgumentNullException("func");
}

}  // namespace Lumivane::Gameplay::Chart

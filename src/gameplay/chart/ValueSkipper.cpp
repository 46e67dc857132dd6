/*
 * Moves the reader past one argument by following only brackets and quotes, without checking the
 * value itself. SkipValue keeps a stack of the closers it awaits and hands quoted text to
 * SkipString, so a ',' or a bracket inside a string has no effect. The reader is left on the ','
 * or ')' that ends the argument.
 */
#include "gameplay/chart/ValueSkipper.h"

#include <array>

#include "engine/base/Exceptions.h"

namespace Lumivane::Gameplay::Chart {
namespace {

bool IsStructural(char32_t c) {
    return c == U'"' || c == U'(' || c == U')' || c == U'[' || c == U']' || c == U'{' || c == U'}';
}

bool IsPlainAtTop(char32_t c) {
    return !IsStructural(c) && c != U',';
}

bool IsPlainNested(char32_t c) {
    return !IsStructural(c);
}

[[noreturn]] void ThrowEndInside(ChartTextReader& reader, const char* what) {
    reader.MarkToken();
    throw Engine::FormatException(std::string("Unexpected end of input inside ") + what + ".");
}

}  // namespace

void ValueSkipper::SkipValue() {
    // Closers still awaited, innermost last; empty means the argument itself, which ends at ',' or ')'.
    std::array<char32_t, kMaxDepth> closers{};
    int depth = 0;
    while (true) {
        // A ',' stops the run only outside brackets. In [1,(2)],5 the depth goes 1, 2, 1, 0, and
        // the ',' before 5 ends the argument.
        reader_.ReadWhile(depth == 0 ? &IsPlainAtTop : &IsPlainNested);
        const std::optional<char32_t> c = reader_.Current();
        if (!c) {
            ThrowEndInside(reader_, "an argument list");
        }
        if (depth == 0 && (*c == U',' || *c == U')')) {
            return;
        }
        reader_.Advance();
        if (depth > 0 && *c == closers[depth - 1]) {
            --depth;
        } else if (*c == U'"') {
            SkipString();
        } else if (*c == U'(' || *c == U'[' || *c == U'{') {
            // Must precede the push, as closers has exactly kMaxDepth slots.
            if (depth == kMaxDepth) {
                reader_.MarkToken();
                throw Engine::FormatException("Brackets nest deeper than 256 levels.");
            }
            closers[depth++] = *c == U'(' ? U')' : *c == U'[' ? U']' : U'}';
        }
        // Any other character is a stray closer, dropped.
    }
}

void ValueSkipper::SkipString() {
    while (true) {
        const std::optional<char32_t> c = reader_.Current();
        if (!c) {
            ThrowEndInside(reader_, "a quoted string");
        }
        reader_.Advance();
        if (*c == U'"') {
            return;
        }
        // The character after a backslash is taken with it, so an escaped quote does not end the
        // string, while a quote after two backslashes does.
        if (*c == U'\\') {
            if (reader_.AtEnd()) {
                ThrowEndInside(reader_, "a quoted string");
            }
            reader_.Advance();
        }
    }
}

}  // namespace Lumivane::Gameplay::Chart

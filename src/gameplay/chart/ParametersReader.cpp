/*
 * Turns the argument text of one list into bools, ints and floats, read on demand from a
 * ChartTextReader it shares with its caller. A typed read goes through ReadRun, which steps over
 * the separator and takes the run of characters the type allows; the parse helpers then check that
 * run strictly and throw on what does not fit. Place records whether a ',' may stand before the
 * next argument and whether the list is closed. Dispose comes last: it skips what was not read and
 * takes the ')', after which further reads throw.
 */
#include "gameplay/chart/ParametersReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Exceptions.h"
#include "gameplay/chart/CharClasses.h"
#include "gameplay/chart/ChartReadException.h"
#include "gameplay/chart/ValueSkipper.h"

namespace Lumivane::Gameplay::Chart {
namespace {

[[noreturn]] void ThrowFormat(std::string_view text) {
    throw Engine::FormatException("The input string '" + ChartReadException::Excerpt(text) +
                                  "' was not in a correct format.");
}

// What an argument that is not of its type is quoted up to: the end of the argument.
bool IsInsideArgument(char32_t c) {
    return !CharClasses::IsBlank(c) && c != U',' && c != U')' && c != U'(' && c != U';' && c != U'"' &&
           c != U'[' && c != U']' && c != U'{' && c != U'}';
}

bool IsIntegerChar(char32_t c) {
    return CharClasses::IsIntegerChar(c);
}
bool IsFloatChar(char32_t c) {
    return CharClasses::IsFloatChar(c);
}
bool IsLetter(char32_t c) {
    return CharClasses::IsLetter(c);
}

// Folds only ASCII A to Z, and only in text; lower must be given in lower case already.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

// An optional sign followed by at least one digit.
int ParseInt(std::string_view text) {
    // text itself stays whole, so that an error quotes the sign along with the digits.
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        ThrowFormat(text);
    }
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            ThrowFormat(text);
        }
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow however long the input is.
        // The limit is one above the int maximum to let the minimum through: 2147483648 passes
        // here, becomes -2147483648 if a '-' stood before it, and is refused by the check below if
        // not.
        if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1) {
            throw Engine::OverflowException("Value was either too large or too small for an Int32.");
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<int>::max()) {
        throw Engine::OverflowException("Value was either too large or too small for an Int32.");
    }
    return static_cast<int>(value);
}

// An optional sign, then digits with at most one '.', at least one digit in all. No exponent.
float ParseFloat(std::string_view text) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    int points = 0;
    int digits = 0;
    // Needed only when the conversion reports out of range, which it does for huge and tiny values
    // alike. A long run of digits such as 999... sets it and overflows; 0.000...1 leaves it false
    // and reads as 0.
    bool nonzero_integer_digit = false;
    for (const char c : body) {
        if (c == '.') {
            ++points;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            nonzero_integer_digit = nonzero_integer_digit || (points == 0 && c != '0');
        } else {
            ThrowFormat(text);
        }
    }
    // Lets "5." and ".5" through, but not an empty text, a lone sign, a lone '.' or "1.2.3".
    if (digits == 0 || points > 1) {
        ThrowFormat(text);
    }
    float value = 0.0f;
    // from_chars ignores the locale, so '.' is the decimal point on every machine. It takes no
    // leading '+', which is why the sign was removed above and is applied at the end.
    const auto [end, error] =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Without an exponent only a huge integer part overflows; anything else is a tiny fraction.
        if (nonzero_integer_digit) {
            throw Engine::OverflowException("Value was either too large or too small for a Single.");
        }
        value = 0.0f;
    } else if (error != std::errc() || end != body.data() + body.size()) {
        ThrowFormat(text);
    }
    return negative ? -value : value;
}

}  // namespace

ParametersReader::ParametersReader(ChartTextReader& reader) : reader_(reader) {
    reader_.TryAccept(U'(');
}

void ParametersReader::ThrowIfFinished() const {
    if (place_ == Place::Finished) {
        throw Engine::ObjectDisposedException("ParametersReader");
    }
}

// ReadRun and Dispose call this once for each argument they consume. The first call only enters
// the list, since no separator stands before the first argument; later calls step over one.
void ParametersReader::NextParameter() {
    ThrowIfFinished();
    reader_.SkipBlanks();
    if (place_ == Place::BeforeFirst) {
        place_ = Place::Within;
        return;
    }
    reader_.Accept(U',');
    reader_.SkipBlanks();
}

// An empty run is not refused here. The offending text is returned instead, and the caller's
// parser throws on it with that text in the message: ReadInt at "abc," gets "abc", not an empty
// string.
std::string_view ParametersReader::ReadRun(ChartTextReader::Predicate predicate) {
    NextParameter();
    reader_.MarkToken();
    const std::optional<std::string_view> run = reader_.ReadWhile(predicate);
    if (!run) {
        throw Engine::FormatException("Unexpected end of input inside an argument list.");
    }
    if (run->empty()) {
        // Nothing of the type stands here: quote what does (one character past the excerpt, so the
        // message shows that it was cut). The read fails on it, so consuming it does no harm.
        return reader_.ReadWhile(&IsInsideArgument, ChartReadException::kExcerptLength + 1).value_or("");
    }
    return *run;
}

bool ParametersReader::ReadBool() {
    const std::string_view text = ReadRun(&IsLetter);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    throw Engine::FormatException("String '" + ChartReadException::Excerpt(text) +
                                  "' was not recognized as a valid Boolean.");
}

int ParametersReader::ReadInt() {
    return ParseInt(ReadRun(&IsIntegerChar));
}

float ParametersReader::ReadFloat() {
    return ParseFloat(ReadRun(&IsFloatChar));
}

// A repeated call does nothing. place_ becomes Finished only once the ')' has been taken, so a
// call that throws does not mark the list as closed.
void ParametersReader::Dispose() {
    if (place_ == Place::Finished) {
        return;
    }
    // A typed read stops at the end of its run, so blanks may still stand before the ')'. The loop
    // needs no such step, because SkipValue takes trailing blanks as part of the value.
    reader_.SkipBlanks();
    ValueSkipper skipper(reader_);
    // Example: after one ReadInt on (1, 2, [3, 4]) the reader is at the first ','. The first pass
    // skips 2, the second the whole bracketed value, and the ')' then ends the loop. If nothing
    // was read, the first pass skips the first argument without looking for a ','.
    while (!reader_.CurrentIs(U')')) {
        if (reader_.AtEnd()) {
            reader_.MarkToken();
            throw Engine::FormatException("Unexpected end of input inside an argument list.");
        }
        NextParameter();
        skipper.SkipValue();
    }
    reader_.Accept(U')');
    place_ = Place::Finished;
}

}  // namespace Lumivane::Gameplay::Chart

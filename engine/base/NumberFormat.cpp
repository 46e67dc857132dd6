/*
 * Formatting turns a value into decimal digits once and then only lays those digits out.
 * std::to_chars writes into a stack buffer, ReadChars normalises that text into a Digits value,
 * and AppendFixed, AppendGeneral or AppendCustom appends it to the builder. ParseStandard picks
 * the route, and for floating values it runs before the digits are made, because the format
 * decides how many are requested. Composite strings cut out each item and send its argument down
 * the same path. Parsing goes the other way: the core functions report failure as a result, which
 * thin wrappers turn into an exception or into false.
 */
#include "engine/base/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/base/Exceptions.h"

namespace Engine {
namespace {

// Also sizes the digit buffers through kMaxDigits, so raising it makes each Digits value on the
// stack larger.
constexpr int kMaxPrecision = 99;
// Enough for the integer digits of the largest double plus kMaxPrecision fractional digits.
constexpr int kMaxDigits = 309 + kMaxPrecision + 2;
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// The two round-trip counts serve only as the exponent threshold of "G" without a precision; the
// digits themselves come from the shortest form of to_chars.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;

// A decimal value 0.d1 d2 ... dn x 10^scale without leading or trailing zeros; count 0 is zero.
struct Digits {
    // Holds characters '0' to '9', not numeric values, and has no terminator; only the first count
    // entries are meaningful.
    char digits[kMaxDigits + 1];
    int count = 0;
    // Number of integer digits when positive: 12.5 is "125" with scale 2, and 0.05 is "5" with
    // scale -1.
    int scale = 0;
    // May be set while the digits are zero, for -0.0 or after rounding, so code that writes a sign
    // must test IsZero as well.
    bool negative = false;

    bool IsZero() const { return count == 0; }
    // Positions outside the stored digits read as '0', which restores the stripped zeros: 1000 is
    // stored as "1" with scale 4, and At(1) to At(3) supply the rest.
    char At(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }

    void StripTrailingZeros() {
        while (count > 0 && digits[count - 1] == '0') {
            --count;
        }
        // Zero has a single form, so a scale left over from "0.00" or from rounding cannot shift
        // the layout later.
        if (count == 0) {
            scale = 0;
        }
    }

    // Keeps the first `keep` digits, rounding the rest half away from zero.
    void RoundAwayFromZero(int keep) {
        if (keep >= count) {
            return;
        }
        // The first dropped place lies above the first digit, so the value is less than a tenth of
        // the last kept place and rounds to zero. A keep of 0 is different: 0.6 can still round up
        // to 1.
        if (keep < 0) {
            count = 0;
            scale = 0;
            return;
        }
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            int i = keep;
            // Nines that take a carry become trailing zeros, so they are dropped rather than
            // rewritten. Rounding "1996" to three digits passes both nines and leaves "2".
            while (i > 0 && digits[i - 1] == '9') {
                --i;
            }
            if (i > 0) {
                ++digits[i - 1];
                count = i;
            } else {
                // Every kept digit was a nine, or none was kept, so the carry makes a new leading
                // digit: 0.996 kept to two digits becomes "1" with scale 1, which is 1.
                digits[0] = '1';
                count = 1;
                ++scale;
            }
        }
        StripTrailingZeros();
    }
};

// Reads the digits of a non-negative to_chars result, fixed ("12.50") or scientific ("1.25e+01").
void ReadChars(const char* begin, const char* end, Digits& out) {
    out.count = 0;
    out.scale = 0;
    bool after_point = false;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            after_point = true;
            continue;
        }
        // Leading zeros are not stored. After the point each one lowers the scale instead: "0.05"
        // gives "5" with scale -1.
        if (out.count == 0 && *p == '0') {
            out.scale -= after_point ? 1 : 0;
            continue;
        }
        out.digits[out.count++] = *p;
        // Only integer digits raise the scale, so "12.50" ends with scale 2 before its last zero
        // is stripped.
        out.scale += after_point ? 0 : 1;
    }
    if (p != end) {
        int exponent = 0;
        // from_chars accepts a minus sign but not a plus, so the plus is stepped over. "1.25e+01"
        // has scale 1 from the mantissa and 1 from the exponent, the same result as "12.5".
        std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, exponent);
        out.scale += exponent;
    }
    out.StripTrailingZeros();
}

void FromInteger(std::int64_t value, Digits& out) {
    out.negative = value < 0;
    // Negating in unsigned arithmetic is defined for the smallest int64 too, whose magnitude
    // 9223372036854775808 does not fit the signed type.
    const std::uint64_t magnitude =
        out.negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    ReadChars(buffer, result.ptr, out);
}

// Digits of |value| by to_chars, which rounds the exact binary value correctly (ties to even).
template <typename... Options>
void FromFloating(double value, Digits& out, Options... options) {
    char buffer[kMaxDigits + 16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), options...);
    ReadChars(buffer, result.ptr, out);
    // signbit also sees the sign of -0.0, which a comparison with zero would miss.
    out.negative = std::signbit(value);
}

// Must call the float overload of to_chars: widened to double, 0.1f would need the digits
// 0.10000000149011612 to read back.
void FromShortestFloat(float value, Digits& out) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    ReadChars(buffer, result.ptr, out);
    out.negative = std::signbit(value);
}

void AppendSign(TextBuilder& out, const Digits& number) {
    if (number.negative && !number.IsZero()) {
        out.Append('-');
    }
}

// A standard format: one letter and an optional precision of up to two digits.
struct Standard {
    char letter = 0;
    // -1 means that no precision was written, which callers must tell apart from 0: "F" writes two
    // decimals and "F0" none.
    int precision = -1;
};

// Returns false when the text is a custom pattern, and throws when it has the shape of a standard
// format but cannot be used. "F2" gives {'F', 2}, "0.00" and "F2x" are patterns, and "D5" throws.
bool ParseStandard(std::string_view format, Standard& standard) {
    if (format.empty()) {
        standard = {'G', -1};
        return true;
    }
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return false;
    }
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (const char c : format.substr(1)) {
            if (c < '0' || c > '9') {
                return false;
            }
            precision = precision * 10 + (c - '0');
            // Checked after each digit, so a long run of digits throws before the int can
            // overflow.
            if (precision > kMaxPrecision) {
                throw FormatException("Precision cannot be larger than 99.");
            }
        }
    }
    // Comes after the digit loop, since a word such as "Hello" begins with a letter and is still a
    // valid custom pattern.
    if (letter != 'F' && letter != 'f' && letter != 'G' && letter != 'g') {
        throw FormatException("Format specifier was invalid.");
    }
    standard = {letter, precision};
    return true;
}

// Fixed point: all integer digits, then exactly `decimals` fractional digits. The digits are
// already rounded to that position.
void AppendFixed(TextBuilder& out, const Digits& number, int decimals) {
    AppendSign(out, number);
    if (number.scale <= 0) {
        out.Append('0');
    } else {
        for (int i = 0; i < number.scale; ++i) {
            out.Append(number.At(i));
        }
    }
    if (decimals > 0) {
        out.Append('.');
        for (int i = 0; i < decimals; ++i) {
            // For a value below 0.1 the index starts negative and At supplies the zeros: 0.05 has
            // scale -1, so i = 0 reads '0' and i = 1 reads '5'.
            out.Append(number.At(number.scale + i));
        }
    }
}

// General: fixed point without trailing zeros, or d.dddE+xx when the exponent is at least
// max_digits or below -4. The digits are already rounded to max_digits.
void AppendGeneral(TextBuilder& out, const Digits& number, int max_digits, char exponent_char) {
    AppendSign(out, number);
    int point = number.scale;
    // The scale is one more than the exponent, so these limits mean an exponent of at least
    // max_digits or below -4. 0.0001 has scale -3 and stays fixed, while 0.00001 has scale -4 and
    // becomes "1E-05".
    const bool scientific = !number.IsZero() && (point > max_digits || point < -3);
    if (scientific) {
        // One digit goes before the point; the real exponent is taken from number.scale further
        // down, which is left unchanged.
        point = 1;
    }
    int next = 0;
    if (point > 0) {
        for (; next < point; ++next) {
            out.Append(number.At(next));
        }
    } else {
        out.Append('0');
    }
    // A whole number gets no point, because its digits are used up by now. For 0.05 point is -1,
    // which puts one zero between the point and the 5.
    if (next < number.count || point < 0) {
        out.Append('.');
        for (; point < 0; ++point) {
            out.Append('0');
        }
        for (; next < number.count; ++next) {
            out.Append(number.digits[next]);
        }
    }
    if (scientific) {
        const int exponent = number.scale - 1;
        out.Append(exponent_char);
        out.Append(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits, as in "E+06", and a third only when needed.
        if (magnitude < 10) {
            out.Append('0');
        }
        char buffer[8];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
        out.Append(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }
}

// Start of section `index` of a ';'-separated custom pattern, or 0 (the first section) when the
// pattern has no such section or it is empty.
std::size_t FindSection(std::string_view format, int index) {
    if (index == 0) {
        return 0;
    }
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        if (c == '\'' || c == '"') {
            while (i < format.size() && format[i++] != c) {
            }
        } else if (c == '\\') {
            if (i < format.size()) {
                ++i;
            }
        } else if (c == ';' && --index == 0) {
            return i < format.size() && format[i] != ';' ? i : 0;
        }
    }
    return 0;
}

// Takes the number by value because it scales and rounds it. One scan counts the placeholders of
// the section, then a second walks the section again and writes it.
void AppendCustom(TextBuilder& out, Digits number, std::string_view format) {
    std::size_t section = FindSection(format, number.IsZero() ? 2 : (number.negative ? 1 : 0));
    int digit_count = 0;         // '0' and '#' placeholders
    int decimal_pos = -1;        // placeholders before the decimal point
    int first_zero = INT32_MAX;  // placeholders before the first '0'
    int last_zero = 0;           // placeholders up to and including the last '0'
    // Runs at most twice: the second pass happens only after the number has rounded to zero, and a
    // zero leaves the loop before any scaling.
    while (true) {
        digit_count = 0;
        decimal_pos = -1;
        first_zero = INT32_MAX;
        last_zero = 0;
        int scale_adjust = 0;
        for (std::size_t i = section; i < format.size() && format[i] != ';'; ++i) {
            const char c = format[i];
            if (c == '#') {
                ++digit_count;
            } else if (c == '0') {
                if (first_zero == INT32_MAX) {
                    // Counts the placeholders before this one: in "#00.0#" first_zero is 1,
                    // decimal_pos 3, last_zero 4 and digit_count 5.
                    first_zero = digit_count;
                }
                ++digit_count;
                last_zero = digit_count;
            } else if (c == '.') {
                if (decimal_pos < 0) {
                    decimal_pos = digit_count;
                }
            } else if (c == '%') {
                // Each percent sign multiplies by 100 through the scale, so 0.1234 with "0.00%"
                // becomes 12.34 without binary arithmetic. The sign itself is written later as an
                // ordinary character.
                scale_adjust += 2;
            } else if (c == '\'' || c == '"') {
                // Stops on the closing quote, which the loop's own increment then passes.
                // Placeholders inside quotes are text and must not be counted.
                while (i + 1 < format.size() && format[++i] != c) {
                }
            } else if (c == '\\') {
                ++i;
            }
        }
        if (decimal_pos < 0) {
            decimal_pos = digit_count;
        }
        if (number.IsZero()) {
            break;
        }
        number.scale += scale_adjust;
        // Keeps the integer digits plus one digit per placeholder after the point. 2.675 with
        // "0.00" has scale 1, so it keeps 1 + 3 - 1 = 3 digits and "2675" becomes "268".
        number.RoundAwayFromZero(number.scale + digit_count - decimal_pos);
        if (!number.IsZero()) {
            break;
        }
        // Rounded to zero: the zero section applies when there is one.
        const std::size_t zero_section = FindSection(format, 2);
        // Without a separate zero section the counts just taken are still right, so the zero is
        // written with the current section.
        if (zero_section == section) {
            break;
        }
        // The placeholder counts belong to the old section, so the scan has to run again for the
        // new one.
        section = zero_section;
    }

    // From here positions count placeholders from the decimal point: positive to the left.
    const int first_forced = first_zero < decimal_pos ? decimal_pos - first_zero : 0;
    const int last_forced = last_zero > decimal_pos ? decimal_pos - last_zero : 0;
    int position = number.scale > decimal_pos ? number.scale : decimal_pos;
    // When negative, that many placeholders come before the first stored digit and write either a
    // zero or nothing.
    int adjust = number.scale - decimal_pos;  // > 0: more integer digits than placeholders
    int next = 0;
    bool decimal_written = false;
    // A separate negative section supplies its own sign as literal text, so a minus is added only
    // when the first section is in use.
    if (section == 0) {
        AppendSign(out, number);
    }
    for (std::size_t i = section; i < format.size() && format[i] != ';'; ++i) {
        const char c = format[i];
        // 12345 with "0" has adjust 4: "1234" is written here and the placeholder writes the 5.
        // The point is included so that ".00" still shows the integer part of 12.5.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // The first placeholder also takes the integer digits that have no placeholder.
            for (; adjust > 0; --adjust, --position) {
                out.Append(number.At(next++));
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char digit = 0;
                if (adjust < 0) {
                    ++adjust;
                    // Positions after the point are 0 or less and so never exceed first_forced.
                    // That keeps the zero in ".05" when 0.05 meets "#.##".
                    digit = position <= first_forced ? '0' : 0;
                } else if (next < number.count) {
                    digit = number.digits[next++];
                } else {
                    // Reached when the stored digits have run out. Integer positions are above
                    // zero, so 1000 with "#" still gets its last zero.
                    digit = position > last_forced ? '0' : 0;
                }
                if (digit != 0) {
                    out.Append(digit);
                }
                --position;
                break;
            }
            case '.':
                // The point is written once, at its true place, and only if a digit will follow:
                // "0.##" gives "5" for 5 and "5.5" for 5.5.
                if (position == 0 && !decimal_written &&
                    (last_forced < 0 || (decimal_pos < digit_count && next < number.count))) {
                    out.Append('.');
                    decimal_written = true;
                }
                break;
            case '\'':
            case '"':
                while (i + 1 < format.size() && format[++i] != c) {
                    out.Append(format[i]);
                }
                break;
            case '\\':
                if (i + 1 < format.size()) {
                    out.Append(format[++i]);
                }
                break;
            default:
                out.Append(c);
                break;
        }
    }
}

// Has to run before any digits are made, as to_chars writes infinities and NaN as words, which
// ReadChars would store as digits.
bool AppendSpecial(TextBuilder& out, double value) {
    if (std::isnan(value)) {
        out.Append("NaN");
        return true;
    }
    if (std::isinf(value)) {
        out.Append(value < 0 ? "-Infinity" : "Infinity");
        return true;
    }
    return false;
}

// The shared path of float and double: custom_digits and round_trip_digits differ.
void AppendFloating(TextBuilder& out, double value, std::string_view format, bool is_float) {
    if (AppendSpecial(out, value)) {
        return;
    }
    Digits number;
    Standard standard;
    if (!ParseStandard(format, standard)) {
        FromFloating(value, number, std::chars_format::scientific,
                     (is_float ? kFloatCustomDigits : kDoubleCustomDigits) - 1);
        AppendCustom(out, number, format);
        return;
    }
    const bool general = standard.letter == 'G' || standard.letter == 'g';
    const char exponent_char = standard.letter == 'g' ? 'e' : 'E';
    if (!general) {
        const int decimals = standard.precision < 0 ? 2 : standard.precision;
        FromFloating(value, number, std::chars_format::fixed, decimals);
        AppendFixed(out, number, decimals);
    } else if (standard.precision <= 0) {
        if (is_float) {
            // The double was widened from a float, so narrowing it gives back exactly the same
            // value.
            FromShortestFloat(static_cast<float>(value), number);
        } else {
            FromFloating(value, number, std::chars_format::scientific);
        }
        const int round_trip = is_float ? kFloatRoundTripDigits : kDoubleRoundTripDigits;
        // The threshold does not depend on how short the text is. The double 1e16 has scale 17 and
        // is written in full, while 1e17 has scale 18 and becomes "1E+17".
        AppendGeneral(out, number, number.count > round_trip ? number.count : round_trip, exponent_char);
    } else {
        FromFloating(value, number, std::chars_format::scientific, standard.precision - 1);
        AppendGeneral(out, number, standard.precision, exponent_char);
    }
}

// Integer digits are exact, so unlike the floating path they are all produced before the format is
// looked at.
void AppendInteger(TextBuilder& out, std::int64_t value, std::string_view format) {
    Digits number;
    FromInteger(value, number);
    Standard standard;
    if (!ParseStandard(format, standard)) {
        AppendCustom(out, number, format);
        return;
    }
    if (standard.letter == 'F' || standard.letter == 'f') {
        AppendFixed(out, number, standard.precision < 0 ? 2 : standard.precision);
        return;
    }
    // General without a precision writes every digit; with one it rounds like a decimal value.
    if (standard.precision <= 0) {
        // With the scale itself as the limit the exponent form cannot be chosen, so the exponent
        // character passed here is not written.
        AppendGeneral(out, number, number.scale, 'E');
        return;
    }
    // Ties go away from zero here, while to_chars sends them to the even digit: the integer 1250
    // with "G2" gives "1.3E+03", the double 1250 gives "1.2E+03".
    number.RoundAwayFromZero(standard.precision);
    AppendGeneral(out, number, standard.precision, standard.letter == 'g' ? 'e' : 'E');
}

// Parsing.

bool IsWhite(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

enum class ParseResult { kOk, kFormat, kOverflow };

template <typename Int>
ParseResult ParseInteger(std::string_view text, Int& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return ParseResult::kFormat;
    }
    using Unsigned = std::make_unsigned_t<Int>;
    // The negative side reaches one further: for int the limits are 2147483647 and 2147483648.
    const Unsigned limit =
        negative ? Unsigned(std::numeric_limits<Int>::max()) + 1 : std::numeric_limits<Int>::max();
    Unsigned magnitude = 0;
    bool overflow = false;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return ParseResult::kFormat;
        }
        const Unsigned digit = static_cast<Unsigned>(c - '0');
        // Tests before multiplying, so magnitude cannot wrap. For int at 214748364, a next digit 7
        // gives (2147483647 - 7) / 10 = 214748364 and passes; an 8 gives 214748363 and is an
        // overflow.
        if (magnitude > (limit - digit) / 10) {
            // Keep reading: a later bad character makes it a format error, as the whole text counts.
            overflow = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (overflow) {
        return ParseResult::kOverflow;
    }
    // Negated while still unsigned, so the magnitude of the smallest value converts without signed
    // overflow.
    value = negative ? static_cast<Int>(Unsigned(0) - magnitude) : static_cast<Int>(magnitude);
    return ParseResult::kOk;
}

// Only text is lowered, so word must be given in lower case. Only ASCII letters are folded.
bool EqualsIgnoreCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

template <typename Float>
bool ParseFloating(std::string_view text, Float& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(text, "infinity")) {
        value = negative ? -std::numeric_limits<Float>::infinity() : std::numeric_limits<Float>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(text, "nan")) {
        // A sign before "nan" is accepted and has no effect.
        value = std::numeric_limits<Float>::quiet_NaN();
        return true;
    }
    // Check the shape first: from_chars would also take "inf", hexadecimal and partial text.
    std::size_t i = 0;
    int mantissa_digits = 0;
    int first_significant = -1;  // decimal exponent of the first non-zero digit, for out-of-range
    int integer_digits = 0;
    bool after_point = false;
    int fraction_zeros = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++mantissa_digits;
            if (first_significant < 0 && c != '0') {
                first_significant = after_point ? -(fraction_zeros + 1) : 0;
            }
            if (!after_point && first_significant >= 0) {
                ++integer_digits;
            }
            if (after_point && first_significant < 0) {
                ++fraction_zeros;
            }
        } else if (c == '.' && !after_point) {
            after_point = true;
        } else {
            break;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass, while "." and an empty
    // text do not.
    if (mantissa_digits == 0) {
        return false;
    }
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') {
            return false;
        }
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        // An exponent mark needs at least one digit after it, or from_chars would read "1e" as 1
        // and stop before the e.
        if (j == text.size()) {
            return false;
        }
        for (; j < text.size(); ++j) {
            if (text[j] < '0' || text[j] > '9') {
                return false;
            }
        }
    }
    Float parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for the type: the infinity or the zero that IEEE rounding gives.
        // The decimal exponent of the first significant digit tells which.
        double exponent = 0;
        if (i < text.size()) {
            const char* exponent_start = text.data() + i + 1;
            std::from_chars(*exponent_start == '+' ? exponent_start + 1 : exponent_start,
                            text.data() + text.size(), exponent);
        }
        const int leading = first_significant == 0 ? integer_digits - 1 : first_significant;
        // "5e-400" gives 0 - 400 and becomes zero; "123e400" gives 2 + 400 and becomes infinity.
        parsed = leading + exponent > 0 ? std::numeric_limits<Float>::infinity() : Float(0);
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    // Negating the parsed value keeps the sign of zero, so "-0" gives -0.0.
    value = negative ? -parsed : parsed;
    return true;
}

[[noreturn]] void ThrowFor(ParseResult result) {
    if (result == ParseResult::kOverflow) {
        throw OverflowException("Value was either too large or too small.");
    }
    throw FormatException("The input string was not in a correct format.");
}

template <typename Int>
Int ParseIntegerOrThrow(std::string_view text) {
    Int value = 0;
    const ParseResult result = ParseInteger(text, value);
    if (result != ParseResult::kOk) {
        ThrowFor(result);
    }
    return value;
}

template <typename Float>
Float ParseFloatingOrThrow(std::string_view text) {
    Float value = 0;
    if (!ParseFloating(text, value)) {
        // An out-of-range float is not a failure, so a bad format is the only error to report.
        ThrowFor(ParseResult::kFormat);
    }
    return value;
}

}  // namespace

void NumberFormat::Append(TextBuilder& out, int value, std::string_view format) {
    // Widening to 64 bits loses nothing, so int and int64 share one path and give the same text
    // for equal values.
    AppendInteger(out, value, format);
}

void NumberFormat::Append(TextBuilder& out, std::int64_t value, std::string_view format) {
    AppendInteger(out, value, format);
}

void NumberFormat::Append(TextBuilder& out, float value, std::string_view format) {
    AppendFloating(out, value, format, true);
}

void NumberFormat::Append(TextBuilder& out, double value, std::string_view format) {
    AppendFloating(out, value, format, false);
}

void NumberFormat::Arg::AppendTo(TextBuilder& out, std::string_view format) const {
    // kind_ records which union member the constructor set, and only that member may be read.
    switch (kind_) {
        case Kind::kInteger:
            AppendInteger(out, integer_, format);
            break;
        case Kind::kFloat:
            AppendFloating(out, float_, format, true);
            break;
        case Kind::kDouble:
            AppendFloating(out, double_, format, false);
            break;
        case Kind::kBool:
            out.Append(integer_ != 0 ? "True" : "False");
            break;
        case Kind::kText:
            out.Append(text_);
            break;
    }
}

// Text is appended as it is read, so when a bad item throws, everything before it is already in
// out.
void NumberFormat::AppendComposite(TextBuilder& out, std::string_view composite, std::span<const Arg> args) {
    std::size_t i = 0;
    while (i < composite.size()) {
        const char c = composite[i++];
        // A closing brace that ends an item is consumed with the item, so one met here has to be
        // doubled.
        if (c == '}') {
            if (i < composite.size() && composite[i] == '}') {
                out.Append('}');
                ++i;
                continue;
            }
            throw FormatException("Input string was not in a correct format.");
        }
        if (c != '{') {
            out.Append(c);
            continue;
        }
        if (i < composite.size() && composite[i] == '{') {
            out.Append('{');
            ++i;
            continue;
        }
        std::size_t index = 0;
        const std::size_t index_start = i;
        // Six digits at most keep index from overflowing. A seventh is then neither ':' nor '}'
        // and ends in the exception below.
        while (i < composite.size() && composite[i] >= '0' && composite[i] <= '9' && i - index_start < 6) {
            index = index * 10 + static_cast<std::size_t>(composite[i++] - '0');
        }
        // The end test also guards the read of composite[i] that follows.
        if (i == index_start || i == composite.size()) {
            throw FormatException("Input string was not in a correct format.");
        }
        std::string_view format;
        if (composite[i] == ':') {
            const std::size_t format_start = ++i;
            // An item's format cannot contain braces: an opening one stops the scan and fails the
            // check for '}'.
            while (i < composite.size() && composite[i] != '}' && composite[i] != '{') {
                ++i;
            }
            format = composite.substr(format_start, i - format_start);
        }
        if (i == composite.size() || composite[i] != '}') {
            throw FormatException("Input string was not in a correct format.");
        }
        ++i;
        if (index >= args.size()) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument "
                "list.");
        }
        args[index].AppendTo(out, format);
    }
}

int NumberFormat::ParseInt32(std::string_view text) {
    return ParseIntegerOrThrow<int>(text);
}

std::int64_t NumberFormat::ParseInt64(std::string_view text) {
    return ParseIntegerOrThrow<std::int64_t>(text);
}

float NumberFormat::ParseSingle(std::string_view text) {
    return ParseFloatingOrThrow<float>(text);
}

double NumberFormat::ParseDouble(std::string_view text) {
    return ParseFloatingOrThrow<double>(text);
}

bool NumberFormat::TryParseInt32(std::string_view text, int& value) {
    // A bad format and an overflow both give false; ParseInt32 tells them apart by exception type.
    return ParseInteger(text, value) == ParseResult::kOk;
}

bool NumberFormat::TryParseInt64(std::string_view text, std::int64_t& value) {
    return ParseInteger(text, value) == ParseResult::kOk;
}

bool NumberFormat::TryParseSingle(std::string_view text, float& value) {
    return ParseFloating(text, value);
}

bool NumberFormat::TryParseDouble(std::string_view text, double& value) {
    return ParseFloating(text, value);
}

}  // namespace Engine

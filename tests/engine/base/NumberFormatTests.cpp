#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "bench/support/CountingAllocator.h"
#include "engine/base/Exceptions.h"
#include "engine/base/NumberFormat.h"

namespace Engine {
namespace {

using Arg = NumberFormat::Arg;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::string Formatted(const Arg& value, std::string_view format) {
    TextBuilder out;
    value.AppendTo(out, format);
    return std::string(out.View());
}

// Every format the game writes, with its rounding edges. Values are ints, 64-bit ints, floats or
// doubles as the literal says: floats keep 7 significant digits in custom patterns, doubles 15.
TEST(NumberFormatTest, FormatsTable) {
    struct Case {
        Arg value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        // Zero-padded integers; extra digits are kept, halves round away from zero.
        {1234, "0000000", "0001234"},
        {0, "0000000", "0000000"},
        {12345678, "0000000", "12345678"},
        {-42, "0000000", "-0000042"},
        {999999.5, "0000000", "1000000"},
        {2.5, "0000000", "0000003"},
        {std::numeric_limits<std::int64_t>::max(), "0000000", "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "0000000", "-9223372036854775808"},
        {5, "00", "05"},
        {123, "00", "123"},
        {7, "000", "007"},
        // Percent scales by 100 before rounding.
        {0.5f, "0.00%", "50.00%"},
        {0.0f, "0.00%", "0.00%"},
        {1.0f, "0.00%", "100.00%"},
        {0.98765f, "0.00%", "98.77%"},  // the float is 0.98764997..., 7 digits make it a tie
        {-0.001234, "0.00%", "-0.12%"},
        {-0.00004, "0.00%", "0.00%"},  // shows as zero, so no minus sign
        {static_cast<float>(kNaN), "0.00%", "NaN"},
        {98.765, "000.00", "098.77"},
        {100.0, "000.00", "100.00"},
        {0.0, "000.00", "000.00"},
        {1234.5, "000.00", "1234.50"},
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},  // 2.67499999... as a double, 2.675 in 15 digits
        {-0.5, "0.0", "-0.5"},
        // Fixed point rounds the exact binary value, ties to even.
        {2.5, "F0", "2"},
        {3.5, "F0", "4"},
        {-1.5, "F0", "-2"},
        {0.125, "F2", "0.12"},
        {0.375, "F2", "0.38"},
        {2.675, "F2", "2.67"},
        {1.005, "F2", "1.00"},
        {-0.001, "F2", "0.00"},
        {-0.0, "F1", "0.0"},
        {59.94f, "F1", "59.9"},
        {1234.5678, "F3", "1234.568"},
        {1.0 / 3.0, "F4", "0.3333"},
        {0.1, "F5", "0.10000"},
        {0.1, "F6", "0.100000"},
        {12, "F2", "12.00"},
        {1.0, "F", "1.00"},
        {1e21, "F0", "1000000000000000000000"},
        {kInf, "F2", "Infinity"},
        {-kInf, "F2", "-Infinity"},
        {kNaN, "F2", "NaN"},
        // General with a precision: significant digits, an exponent beyond them or below 1e-4.
        {123456.0, "G5", "1.2346E+05"},
        {12345.0, "G5", "12345"},
        {0.5f, "G5", "0.5"},
        {1.23456789, "G5", "1.2346"},
        {0.0001234567, "G5", "0.00012346"},
        {0.00001234567, "G5", "1.2346E-05"},
        {-2.5f, "G5", "-2.5"},
        {0.0, "G5", "0"},
        {99999.5, "G5", "1E+05"},
        {1e-7f, "G5", "1E-07"},
        {123456, "G5", "1.2346E+05"},
        // Plain text: the shortest digits that read back the same.
        {0.1, "", "0.1"},
        {0.1f, "", "0.1"},
        {1e20, "", "1E+20"},
        {1e16, "", "10000000000000000"},
        {123456789012345678.0, "", "1.2345678901234568E+17"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {16777216.0f, "", "16777216"},
        {1e10f, "", "1E+10"},
        {-0.0, "", "0"},
        {-7, "", "-7"},
        {kInf, "", "Infinity"},
        // Optional digits.
        {59.94, "0.##", "59.94"},
        {60.0, "0.##", "60"},
        {2.005, "0.##", "2.01"},
        {0.001, "0.##", "0"},
        {-0.001, "0.##", "0"},
        {0.5, "0.##", "0.5"},
        {1e7f, "0.##", "10000000"},
        {0, "#", ""},
        {1.5f, "0.######", "1.5"},
        {120.0f, "0.######", "120"},
        {0.25f, "0.######", "0.25"},
        {1.0f / 3.0f, "0.######", "0.333333"},
        {2.0f / 3.0f, "0.######", "0.666667"},
        {1.0 / 3.0, "0.######", "0.333333"},
        {123456.789f, "0.######", "123456.8"},
        {-1e-7f, "0.######", "0"},
        {5e-7, "0.######", "0.000001"},
        {1e15, "0.######", "1000000000000000"},
        // Sections: positive;negative[;zero]. A negative that rounds to zero takes the zero section,
        // or the first one without a sign when there is none.
        {0.25, "+0.00;-0.00", "+0.25"},
        {-0.5, "+0.00;-0.00", "-0.50"},
        {0.0, "+0.00;-0.00", "+0.00"},
        {-0.004, "+0.00;-0.00", "+0.00"},
        {0.005, "+0.00;-0.00", "+0.01"},
        {-1.125, "+0.00;-0.00", "-1.13"},
        {12.34, "+0.0;-0.0;0.0", "+12.3"},
        {-3.25, "+0.0;-0.0;0.0", "-3.3"},
        {0.04, "+0.0;-0.0;0.0", "0.0"},
        {-0.04, "+0.0;-0.0;0.0", "0.0"},
        {0, "+0.0;-0.0;0.0", "0.0"},
        {kNaN, "+0.0;-0.0;0.0", "NaN"},
        // Literals.
        {5, "'#'0\\%", "#5%"},
        {5, "0 ms", "5 ms"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Formatted(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
    }
}

// Composite strings as the game's labels and logs use them, including several arguments, repeated
// and reordered items and literal braces.
TEST(NumberFormatTest, CompositeFormats) {
    EXPECT_EQ(NumberFormat::Format("{0:00}:{1:00}", 1, 23), "01:23");
    EXPECT_EQ(NumberFormat::Format("{0:0000000}", 1234), "0001234");
    EXPECT_EQ(NumberFormat::Format("{0:0.00%}", 0.5f), "50.00%");
    EXPECT_EQ(NumberFormat::Format("FPS: {0:F0}  1% Low: {1:F0}\n", 59.6f, 30.4f), "FPS: 60  1% Low: 30\n");
    EXPECT_EQ(NumberFormat::Format("kept {0}, median {1:+0.0;-0.0;0.0} ms, MAD {2:0.0} ms", 7, -3.25, 1.04),
              "kept 7, median -3.3 ms, MAD 1.0 ms");
    EXPECT_EQ(NumberFormat::Format("{0} {1} {2} {3:+0.0;-0.0;0.0}", "a", 1, true, 0.0), "a 1 True 0.0");
    EXPECT_EQ(NumberFormat::Format("({0:G5}, {1:G5}, {2:G5}, {3:G5})", 1.0f, -0.5f, 123456.0f, 0.0f),
              "(1, -0.5, 1.2346E+05, 0)");
    EXPECT_EQ(NumberFormat::Format(" #{0} {1}x{2}@{3:0.##}", 2, 1080, 2400, 119.999f), " #2 1080x2400@120");
    EXPECT_EQ(NumberFormat::Format("{0}^({1})", "T", -1), "T^(-1)");
    EXPECT_EQ(NumberFormat::Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(NumberFormat::Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(NumberFormat::Format("no items"), "no items");
}

// Malformed composite strings, arguments that are missing and unsupported formats are reported,
// never written half-way silently.
TEST(NumberFormatTest, BadFormatsThrow) {
    const char* composites[] = {"{",     "{0",  "}",        "a } b", "{x}",
                                "{0:F2", "{1}", "{0:F100}", "{0:X}", "{0:D2}"};
    for (const char* composite : composites) {
        EXPECT_THROW(NumberFormat::Format(composite, 1.5), FormatException) << composite;
    }
}

// Once a builder has grown to the length of its text, rebuilding that text every frame makes no
// heap allocation, whatever the format; growing past the capacity doubles it.
TEST(NumberFormatTest, AppendingToABuilderDoesNotAllocate) {
    TextBuilder out(512);
    const Bench::AllocationScope allocations;
    for (int frame = 0; frame < 100; ++frame) {
        out.Clear();
        NumberFormat::AppendFormat(
            out, "{0:0000000} {1:0.00%} {2:00}:{3:00} {4:F1} {5:G5} {6:+0.0;-0.0;0.0} {7}", frame * 1234,
            frame / 100.0f, frame, 59, 1.0 / (frame + 1), 123.456f, -2.25, 0.1 * frame);
        NumberFormat::Append(out, 1e300, "F2");
    }
    EXPECT_EQ(allocations.Count(), 0u);
    // The counter does see allocations: a new std::string beyond the small-string size makes one.
    const std::string text = NumberFormat::ToString(1.0, "F40");
    EXPECT_GT(allocations.Count(), 0u);

    TextBuilder small(4);
    EXPECT_EQ(small.Capacity(), 7u);
    small.Append("0123456789");
    EXPECT_EQ(small.Capacity(), 15u);
    EXPECT_EQ(small.View(), "0123456789");
    EXPECT_EQ(small.CStr()[10], '\0');
    small.Append(small.View());  // a view of its own storage survives the growth
    EXPECT_EQ(small.View(), "01234567890123456789");
}

// Large doubles keep all their integer digits in fixed point.
TEST(NumberFormatTest, LargeFixedPoint) {
    const std::string text = NumberFormat::ToString(1e300, "F2");
    EXPECT_EQ(text.size(), 304u);
    EXPECT_EQ(text.substr(0, 5), "10000");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
    EXPECT_EQ(NumberFormat::ToString(-std::numeric_limits<double>::max(), "F0").size(), 310u);
}

// Integers: white space around, one sign, ASCII digits, the whole text; out of range overflows.
TEST(NumberFormatTest, ParsesIntegersStrictly) {
    struct Case {
        const char* text;
        std::int64_t value;  // when it parses as int
        enum { kOk, kFormat, kOverflow } outcome;
    };
    const Case cases[] = {
        {"42", 42, Case::kOk},
        {" \t42\n", 42, Case::kOk},
        {"+7", 7, Case::kOk},
        {"-0", 0, Case::kOk},
        {"007", 7, Case::kOk},
        {"2147483647", 2147483647, Case::kOk},
        {"-2147483648", -2147483648LL, Case::kOk},
        {"2147483648", 0, Case::kOverflow},
        {"-2147483649", 0, Case::kOverflow},
        {"99999999999", 0, Case::kOverflow},
        {"99999999999a", 0, Case::kFormat},
        {"", 0, Case::kFormat},
        {"  ", 0, Case::kFormat},
        {"-", 0, Case::kFormat},
        {"12a", 0, Case::kFormat},
        {"1 2", 0, Case::kFormat},
        {"+-1", 0, Case::kFormat},
        {"1.0", 0, Case::kFormat},
        {"0x10", 0, Case::kFormat},
        {"1,000", 0, Case::kFormat},
        {"\xef\xbc\x91", 0, Case::kFormat},  // a full-width digit one
    };
    for (const Case& c : cases) {
        int value = -99;
        EXPECT_EQ(NumberFormat::TryParseInt32(c.text, value), c.outcome == Case::kOk) << c.text;
        switch (c.outcome) {
            case Case::kOk:
                EXPECT_EQ(value, c.value) << c.text;
                EXPECT_EQ(NumberFormat::ParseInt32(c.text), c.value) << c.text;
                break;
            case Case::kFormat:
                EXPECT_EQ(value, -99) << "a failed parse leaves the value alone: " << c.text;
                EXPECT_THROW(NumberFormat::ParseInt32(c.text), FormatException) << c.text;
                break;
            case Case::kOverflow:
                EXPECT_THROW(NumberFormat::ParseInt32(c.text), OverflowException) << c.text;
                break;
        }
    }
    EXPECT_EQ(NumberFormat::ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(NumberFormat::ParseInt64(" -9223372036854775808 "), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(NumberFormat::ParseInt64("9223372036854775808"), OverflowException);
    std::int64_t value = 0;
    EXPECT_FALSE(NumberFormat::TryParseInt64("12e3", value));
}

// Floats: sign, decimal point, exponent, white space and the named values; the nearest float is
// taken and out-of-range magnitudes become infinity or zero. Anything else is a format error.
TEST(NumberFormatTest, ParsesFloatsStrictly) {
    struct Case {
        const char* text;
        double single;  // expected float, widened
        double dbl;     // expected double
    };
    const Case cases[] = {
        {"1.5", 1.5, 1.5},
        {" -2.5e3 ", -2500.0, -2500.0},
        {"+.5", 0.5, 0.5},
        {"5.", 5.0, 5.0},
        {"1E+2", 100.0, 100.0},
        {"0.1", static_cast<double>(0.1f), 0.1},
        {"3.4028235e38", static_cast<double>(std::numeric_limits<float>::max()), 3.4028235e38},
        {"1e-45", static_cast<double>(std::numeric_limits<float>::denorm_min()), 1e-45},
        {"1e39", kInf, 1e39},
        {"-1e39", -kInf, -1e39},
        {"1e400", kInf, kInf},
        {"-0.001e-400", -0.0, -0.0},
        {"123456789e-60", 0.0, 123456789e-60},
        {"Infinity", kInf, kInf},
        {"-infinity", -kInf, -kInf},
        {"-0", -0.0, -0.0},
    };
    for (const Case& c : cases) {
        const float single = NumberFormat::ParseSingle(c.text);
        const double dbl = NumberFormat::ParseDouble(c.text);
        EXPECT_EQ(static_cast<double>(single), c.single) << c.text;
        EXPECT_EQ(std::signbit(single), std::signbit(c.single)) << c.text;
        EXPECT_EQ(dbl, c.dbl) << c.text;
    }
    EXPECT_TRUE(std::isnan(NumberFormat::ParseSingle("NaN")));
    EXPECT_TRUE(std::isnan(NumberFormat::ParseDouble(" nan ")));

    const char* bad[] = {"",     " ",     "-",    ".",     "inf", "1e",   "1e+",       "e5",  "1,5",
                         "1.5f", "0x1p3", "1..2", "1.2.3", "--1", "1 e5", "Infinityx", "nan1"};
    for (const char* text : bad) {
        float single = 7.0f;
        double dbl = 7.0;
        EXPECT_FALSE(NumberFormat::TryParseSingle(text, single)) << text;
        EXPECT_FALSE(NumberFormat::TryParseDouble(text, dbl)) << text;
        EXPECT_EQ(single, 7.0f);
        EXPECT_THROW(NumberFormat::ParseSingle(text), FormatException) << text;
        EXPECT_THROW(NumberFormat::ParseDouble(text), FormatException) << text;
    }
}

// Text written by the formatter reads back as the same value.
TEST(NumberFormatTest, ShortestTextRoundTrips) {
    const double doubles[] = {0.1, 1.0 / 3.0, 123456.789, 1e-300, 5e-324, 1.7976931348623157e308, -2.5e-10};
    for (const double value : doubles) {
        EXPECT_EQ(NumberFormat::ParseDouble(NumberFormat::ToString(value)), value);
    }
    const float floats[] = {0.1f, 1.0f / 3.0f, 123456.79f, 1e-45f, 3.4028235e38f, -7.25e-3f};
    for (const float value : floats) {
        EXPECT_EQ(NumberFormat::ParseSingle(NumberFormat::ToString(value)), value);
    }
}

}  // namespace
}  // namespace Engine

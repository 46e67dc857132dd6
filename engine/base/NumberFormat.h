#pragma once

// Invariant-culture number text: formatting with the standard formats "F<n>" and "G[<n>]", custom
// patterns ("0000000", "0.00%", "0.##", "+0.00;-0.00", ...) and composite strings
// ("{0:00}:{1:00}"), and strict parsing of integers and floats. The decimal point is always '.',
// there is no grouping, and nothing depends on the process locale.
//
// Formatting appends to a caller-owned TextBuilder and makes no heap allocation of its own, so HUD
// text can be rebuilt every frame; the std::string forms are for everything else.
//
// Rounding, chosen to match the invariant formatting that the game's texts were written against:
// - "F<n>" and "G<n>" round the exact binary value correctly; an exact tie (0.125 to "F2") goes to
//   the even digit, so 0.125 gives "0.12" and 2.675 (really 2.67499999...) gives "2.67".
// - Custom patterns first take 15 significant digits of a double (7 of a float), then round that
//   decimal value half away from zero: 0.125 and 2.675 give "0.13" and "2.68" with "0.00".
// - "G" alone writes the shortest text that reads back as the same value, switching to an exponent
//   ("1E+20", "1E-05") beyond 17 integer digits (9 for floats) or below 0.0001.
// - A result that shows as zero never carries a minus sign ("-0.001" is "0.00" with "0.00", and
//   chooses the zero section of "+0.0;-0.0;0.0").
// - NaN and the infinities are "NaN", "Infinity" and "-Infinity" whatever the format.
// Custom patterns support '0', '#', '.', '%', sections split by ';', quoted literals and '\'
// escapes; every other character is copied as it is (no grouping or exponent placeholders).
// Precisions above 99 and unknown standard formats throw FormatException.
//
// Parsing takes the whole text: optional white space around it, an optional sign, ASCII digits;
// floats also take a decimal point, an exponent and "NaN", "Infinity" (any case). Integers outside
// their type throw OverflowException; floats outside their range become the infinity or zero of
// that sign. Bad text throws FormatException; the Try forms return false instead and leave the
// value as it was.
// Stateless; any thread.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/TextBuilder.h"

namespace Engine {

class NumberFormat {
  public:
    // One argument of a composite format: a number, a flag ("True" / "False") or a text (its format,
    // if any, is ignored). Holds a view, so a text argument must outlive the call.
    class Arg {
      public:
        Arg(int value) : kind_(Kind::kInteger), integer_(value) {}
        Arg(std::int64_t value) : kind_(Kind::kInteger), integer_(value) {}
        Arg(float value) : kind_(Kind::kFloat), float_(value) {}
        Arg(double value) : kind_(Kind::kDouble), double_(value) {}
        Arg(bool value) : kind_(Kind::kBool), integer_(value ? 1 : 0) {}
        Arg(std::string_view value) : kind_(Kind::kText), text_(value) {}
        Arg(const char* value) : Arg(std::string_view(value)) {}
        Arg(const std::string& value) : Arg(std::string_view(value)) {}

        void AppendTo(TextBuilder& out, std::string_view format) const;

      private:
        enum class Kind { kInteger, kFloat, kDouble, kBool, kText };
        Kind kind_;
        union {
            std::int64_t integer_;
            float float_;
            double double_;
            std::string_view text_;
        };
    };

    // Appends value written with format; an empty format is "G".
    static void Append(TextBuilder& out, int value, std::string_view format = {});
    static void Append(TextBuilder& out, std::int64_t value, std::string_view format = {});
    static void Append(TextBuilder& out, float value, std::string_view format = {});
    static void Append(TextBuilder& out, double value, std::string_view format = {});

    // Appends a composite format: "{index[:format]}" items replaced by the arguments, "{{" and "}}"
    // for literal braces. A bad item or an index without an argument throws FormatException.
    static void AppendComposite(TextBuilder& out, std::string_view composite, std::span<const Arg> args);
    template <typename... Values>
    static void AppendFormat(TextBuilder& out, std::string_view composite, const Values&... values) {
        const std::array<Arg, sizeof...(Values)> args{Arg(values)...};
        AppendComposite(out, composite, args);
    }

    template <typename Value>
    static std::string ToString(Value value, std::string_view format = {}) {
        TextBuilder out;
        Append(out, value, format);
        return std::string(out.View());
    }
    template <typename... Values>
    static std::string Format(std::string_view composite, const Values&... values) {
        TextBuilder out;
        AppendFormat(out, composite, values...);
        return std::string(out.View());
    }

    static int ParseInt32(std::string_view text);
    static std::int64_t ParseInt64(std::string_view text);
    static float ParseSingle(std::string_view text);
    static double ParseDouble(std::string_view text);
    static bool TryParseInt32(std::string_view text, int& value);
    static bool TryParseInt64(std::string_view text, std::int64_t& value);
    static bool TryParseSingle(std::string_view text, float& value);
    static bool TryParseDouble(std::string_view text, double& value);
};

}  // namespace Engine

#include "input/core/InputVector.h"

#include <cmath>

#include <fmt/format.h>

namespace Halvoric::Input {
namespace {

// Five significant digits; exponent form ("1.2346E+05") only for exponents below -4 or above 4.
std::string FormatG5(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "\u221E" : "-\u221E";
    return fmt::format("{:.5G}", value);
}

}  // namespace

std::string InputVector::ToString() const {
    return fmt::format("({}, {}, {}, {})", FormatG5(X), FormatG5(Y), FormatG5(Z), FormatG5(W));
}

}  // namespace Halvoric::Input

/*
 * Turns a dimension into text by walking its seven exponents in a fixed order and skipping the
 * zeros, so equal dimensions give equal strings.
 */
#include "input/core/PhysicalDimension.h"

#include <array>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace Halvoric::Input {

std::string PhysicalDimension::ToString() const {
    const std::array<std::pair<std::string_view, std::int32_t>, 7> parts{
        {{"T", Time},
         {"L", Length},
         {"M", Mass},
         {"I", ElectricCurrent},
         {"\u0398", ThermodynamicTemperature},
         {"N", AmountOfSubstance},
         {"J", LuminousIntensity}}};
    std::string text;
    for (const auto& [symbol, exponent] : parts) {
        if (exponent == 0)
            continue;
        // The dot goes in front of each part but the first, so skipped exponents leave no stray
        // dot: Mass 1 with Time -2 gives T^(-2)·M^1.
        if (!text.empty())
            text += "\u00B7";
        text +=
            exponent > 0 ? fmt::format("{}^{}", symbol, exponent) : fmt::format("{}^({})", symbol, exponent);
    }
    return text.empty() ? "1" : text;
}

}  // namespace Halvoric::Input

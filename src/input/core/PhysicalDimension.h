#pragma once

// The physical dimension of one coordinate unit: the exponents of the seven SI base dimensions.
// Plain value type, any thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Halvoric::Input {

struct PhysicalDimension {
    std::int32_t Time = 0;
    std::int32_t Length = 0;
    std::int32_t Mass = 0;
    std::int32_t ElectricCurrent = 0;
    std::int32_t ThermodynamicTemperature = 0;
    std::int32_t AmountOfSubstance = 0;
    std::int32_t LuminousIntensity = 0;

    bool operator==(const PhysicalDimension&) const = default;

    // "1" when dimensionless, else the non-zero exponents joined by a middle dot: "T^(-1)·L^1".
    std::string ToString() const;
};

}  // namespace Halvoric::Input

template <>
struct std::hash<Halvoric::Input::PhysicalDimension> {
    std::size_t operator()(const Halvoric::Input::PhysicalDimension& d) const noexcept {
        std::size_t hash = 0;
        for (std::int32_t exponent : {d.Time, d.Length, d.Mass, d.ElectricCurrent, d.ThermodynamicTemperature,
                                      d.AmountOfSubstance, d.LuminousIntensity})
            hash = hash * 31 + std::hash<std::int32_t>()(exponent);
        return hash;
    }
};

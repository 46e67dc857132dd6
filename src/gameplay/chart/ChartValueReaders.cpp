/*
 * Reads a one-character easing directly from the parameter list's tokenizer, leaving the list's
 * delimiters in place.
 */
#include "gameplay/chart/ChartValueReaders.h"

namespace Lumivane::Gameplay::Chart {

Runtime::EasingType ChartValueReaders::ReadEasing(ParametersReader& parameters) {
    using Runtime::EasingType;
    ChartTextReader& reader = parameters.Reader();
    // The result is ignored because the comma is optional; of two commas, the second stays and
    // reads as Straight.
    reader.Accept(U',');
    const std::optional<char32_t> c = reader.Current();
    if (!c || *c == U')' || *c == U',') {
        return EasingType::Straight;
    }
    reader.Advance();
    switch (*c) {
        case U'b':
            return EasingType::Bezier;
        case U'i':
            return EasingType::SineIn;
        case U'o':
            return EasingType::SineOut;
        default:
            return EasingType::Straight;
    }
}

}  // namespace Lumivane::Gameplay::Chart

#pragma once

// One pointer: its source and the id the handler reports for it (the platform's pointer id or
// finger index). Used as a map key by consumers. Plain value type, any thread.

#include <cstdint>
#include <functional>
#include <string>

#include "input/core/InputSource.h"

namespace Halvoric::Input {

struct InputIdentifier {
    InputSource Source;
    std::int32_t Id = 0;

    bool operator==(const InputIdentifier&) const = default;

    // "<source>,<id>".
    std::string ToString() const { return Source.ToString() + "," + std::to_string(Id); }
};

}  // namespace Halvoric::Input

template <>
struct std::hash<Halvoric::Input::InputIdentifier> {
    std::size_t operator()(const Halvoric::Input::InputIdentifier& identifier) const noexcept {
        return std::hash<Halvoric::Input::InputSource>()(identifier.Source) * 31 +
               std::hash<std::int32_t>()(identifier.Id);
    }
};

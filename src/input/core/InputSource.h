#pragma once

// One input source of one handler: the handler (by identity) and the handler's own source number.
// The handler pointer identifies and never owns; consumers keep sources only while they are
// subscribed to that handler. Plain value type, any thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Halvoric::Input {

class InputHandler;

struct InputSource {
    const InputHandler* Handler = nullptr;
    std::int32_t Type = 0;

    bool operator==(const InputSource&) const = default;

    // "<handler's simple class name>:<handler's name of the source number>".
    std::string ToString() const;
};

}  // namespace Halvoric::Input

template <>
struct std::hash<Halvoric::Input::InputSource> {
    std::size_t operator()(const Halvoric::Input::InputSource& source) const noexcept {
        return std::hash<const void*>()(source.Handler) * 31 + std::hash<std::int32_t>()(source.Type);
    }
};

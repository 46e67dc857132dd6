#pragma once

// The voice slot that a play call occupies on its mixer. 0xFFFF given to a play asks the native
// engine to choose a free voice; stored after a stop it means that no voice is held. A plain value,
// any thread.

#include <cstdint>
#include <functional>

namespace Plugins::Tervox::Audio {

struct Channel {
    std::uint16_t index = 0xFFFF;

    constexpr Channel() = default;
    constexpr Channel(std::uint16_t value) : index(value) {}
    // Keeps the low 16 bits, so 65536 becomes channel 0.
    constexpr Channel(std::int32_t value) : index(static_cast<std::uint16_t>(value)) {}

    constexpr bool IsValid() const { return index != 0xFFFF; }
    constexpr bool IsInvalid() const { return index == 0xFFFF; }
    // Channels without the top bit (0x8000) are only ever assigned by the caller.
    constexpr bool IsManualAssignOnly() const { return (index & 0x8000) == 0; }

    constexpr operator std::uint16_t() const { return index; }
    constexpr explicit operator std::int32_t() const { return index; }

    friend constexpr bool operator==(Channel a, Channel b) { return a.index == b.index; }
};

}  // namespace Plugins::Tervox::Audio

template <>
struct std::hash<Plugins::Tervox::Audio::Channel> {
    std::size_t operator()(Plugins::Tervox::Audio::Channel channel) const noexcept {
        return std::hash<std::uint16_t>{}(channel.index);
    }
};

#pragma once

// A point in time together with the UTC offset it was written with, as the account service sends
// expiry times: compared by the instant, written back in round-trip form with the offset kept
// ("2026-12-31T04:00:00.0000000+01:00"). Resolution 100 ns. Plain value; any thread.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Lumivane::Utilities::Account {

class DateTimeOffset {
  public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using UtcTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    // The zero value: the clock's epoch at offset 0, long past.
    DateTimeOffset() = default;
    DateTimeOffset(UtcTime utc, std::int32_t offset_minutes) : utc_(utc), offset_minutes_(offset_minutes) {}

    // ISO 8601 "YYYY-MM-DDTHH:MM:SS[.fraction]" followed by "Z" or "+HH:MM"/"-HH:MM"; a text
    // without an offset, out of range or with anything after it gives none.
    static std::optional<DateTimeOffset> TryParse(std::string_view text);

    UtcTime Utc() const { return utc_; }
    std::int32_t OffsetMinutes() const { return offset_minutes_; }

    // Local time of the offset with seven fraction digits and the offset as "+HH:MM".
    std::string ToRoundTripString() const;

    friend bool operator==(const DateTimeOffset& a, const DateTimeOffset& b) { return a.utc_ == b.utc_; }
    friend auto operator<=>(const DateTimeOffset& a, const DateTimeOffset& b) { return a.utc_ <=> b.utc_; }

  private:
    UtcTime utc_{};
    std::int32_t offset_minutes_ = 0;
};

}  // namespace Lumivane::Utilities::Account

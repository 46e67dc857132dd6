#include "utilities/account/DateTimeOffset.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Lumivane::Utilities::Account {
namespace {

constexpr std::int32_t kMaxOffsetMinutes = 14 * 60;
constexpr int kFractionDigits = 7;

// Reads exactly `digits` decimal digits at `position`, moving past them.
bool ReadNumber(std::string_view text, std::size_t& position, int digits, int& value) {
    if (position + digits > text.size())
        return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[position + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    position += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& position, char c) {
    if (position >= text.size() || text[position] != c)
        return false;
    ++position;
    return true;
}

}  // namespace

std::optional<DateTimeOffset> DateTimeOffset::TryParse(std::string_view text) {
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, at, 4, year) || !Expect(text, at, '-') || !ReadNumber(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadNumber(text, at, 2, day) || !Expect(text, at, 'T') ||
        !ReadNumber(text, at, 2, hour) || !Expect(text, at, ':') || !ReadNumber(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadNumber(text, at, 2, second))
        return std::nullopt;
    std::int64_t fraction_ticks = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        std::int64_t scale = 1'000'000;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the seventh are below the resolution and dropped.
            if (digits < kFractionDigits) {
                fraction_ticks += (text[at] - '0') * scale;
                scale /= 10;
            }
            ++digits;
            ++at;
        }
        if (digits == 0)
            return std::nullopt;
    }
    std::int32_t offset_minutes = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int offset_hours = 0, offset_part = 0;
        if (!ReadNumber(text, at, 2, offset_hours) || !Expect(text, at, ':') ||
            !ReadNumber(text, at, 2, offset_part) || offset_part > 59)
            return std::nullopt;
        offset_minutes = sign * (offset_hours * 60 + offset_part);
        if (std::abs(offset_minutes) > kMaxOffsetMinutes)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;

    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const auto local = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                       std::chrono::seconds(second);
    const UtcTime utc = std::chrono::time_point_cast<Ticks>(local) + Ticks(fraction_ticks) -
                        std::chrono::minutes(offset_minutes);
    return DateTimeOffset(utc, offset_minutes);
}

std::string DateTimeOffset::ToRoundTripString() const {
    const UtcTime local = utc_ + std::chrono::minutes(offset_minutes_);
    const auto days = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date(days);
    const Ticks in_day = local - days;
    const auto hours = std::chrono::floor<std::chrono::hours>(in_day);
    const auto minutes = std::chrono::floor<std::chrono::minutes>(in_day - hours);
    const auto seconds = std::chrono::floor<std::chrono::seconds>(in_day - hours - minutes);
    const Ticks fraction = in_day - hours - minutes - seconds;
    const std::int32_t offset = std::abs(offset_minutes_);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}",
                       static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), hours.count(), minutes.count(), seconds.count(),
                       fraction.count(), offset_minutes_ < 0 ? '-' : '+', offset / 60, offset % 60);
}

}  // namespace Lumivane::Utilities::Account

#include "input/common/logging/StreamLoggerListener.h"

#include <ctime>
#include <string>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

namespace Halvoric::Common::Logging {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// "2026-12-31T02:05:01.1234567Z": the round-trip form of a UTC time.
std::string RoundTripText(std::chrono::system_clock::time_point time) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(ticks);
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm parts{};
    gmtime_r(&whole, &parts);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                       parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, (ticks - seconds).count());
}

}  // namespace

StreamLoggerListener::StreamLoggerListener(std::ostream& stream, UtcClock clock)
    : stream_(stream), clock_(std::move(clock)) {}

void StreamLoggerListener::OnLog(int level, std::string_view category, const std::string& message) {
    std::lock_guard lock(mutex_);
    const std::string line =
        fmt::format("[{}] [{}] <{}> {}\n", RoundTripText(clock_()), level, category, message);
    if (!IsValidUtf8(line))
        throw Engine::ArgumentException("Unable to translate the text to UTF-8.", "message");
    stream_.write(line.data(), static_cast<std::streamsize>(line.size()));
    if (auto_flush_.load())
        stream_.flush();
}

}  // namespace Halvoric::Common::Logging

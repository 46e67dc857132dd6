/*
 * Keeps recent log lines in a circular array that the log listener writes and a reader copies out
 * as text. Add cuts the message before it locks, then overwrites the slot at next_ and bumps
 * version_. Version, Count and CopyRecent take the same mutex, so a reader never meets a
 * half-written line.
 */
#include "engine/diagnostics/LogRing.h"

#include <algorithm>

namespace Engine {
namespace {

std::string_view Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "[Warning] ";
        case LogLevel::Error:
            return "[Error] ";
        case LogLevel::Exception:
            return "[Exception] ";
    }
    return "";
}

}  // namespace

LogRing::LogRing(std::size_t capacity) : lines_(std::max<std::size_t>(capacity, 1)) {
    for (Line& line : lines_)
        line.text.reserve(kMaxLineLength);
    // Registered last, since lines may arrive from another thread at once and Add needs the slots
    // ready.
    listener_ = Log::AddListener([this](LogLevel level, std::string_view message,
                                        std::string_view /*context*/) { Add(level, message); });
}

LogRing::~LogRing() {
    Log::RemoveListener(listener_);
}

void LogRing::Add(LogLevel level, std::string_view message) {
    // One console row per line: a message's own line breaks end it.
    message = message.substr(0, std::min(message.find('\n'), kMaxLineLength));
    std::lock_guard lock(mutex_);
    Line& line = lines_[next_];
    line.level = level;
    line.text.assign(message);
    next_ = (next_ + 1) % lines_.size();
    count_ = std::min(count_ + 1, lines_.size());
    ++version_;
}

std::uint64_t LogRing::Version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

std::size_t LogRing::Count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

void LogRing::CopyRecent(std::size_t count, std::string& text) const {
    std::lock_guard lock(mutex_);
    text.clear();
    count = std::min(count, count_);
    for (std::size_t i = 0; i < count; ++i) {
        // Starts count slots behind next_; adding the size first keeps the unsigned sum from
        // wrapping. With 16 slots, next_ 3 and count 5 it reads slots 14, 15, 0, 1, 2.
        const Line& line = lines_[(next_ + lines_.size() - count + i) % lines_.size()];
        if (i > 0)
            text += '\n';
        text += Prefix(line.level);
        text += line.text;
    }
}

}  // namespace Engine

#include "input/common/logging/Logger.h"

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace Halvoric::Common::Logging {

void Logger::AddListener(std::shared_ptr<LoggerListener> listener) {
    if (!listener)
        throw Engine::ArgumentNullException("listener");
    std::lock_guard lock(mutex_);
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(std::move(listener));
}

void Logger::RemoveListener(const std::shared_ptr<LoggerListener>& listener) {
    std::lock_guard lock(mutex_);
    std::erase(listeners_, listener);
}

void Logger::Log(int level, std::string_view category, const std::string& message) {
    std::lock_guard lock(mutex_);
    for (const auto& listener : listeners_)
        listener->OnLog(level, category, message);
}

void Logger::Log(int level, std::string_view category, const std::vector<char>* message) {
    if (message == nullptr)
        throw Engine::ArgumentNullException("message");
    Log(level, category, *message, 0, message->size());
}

void Logger::Log(int level,
                 std::string_view category,
                 const std::vector<char>& chars,
                 std::size_t index,
                 std::size_t length) {
    std::lock_guard lock(mutex_);
    for (const auto& listener : listeners_)
        listener->OnLog(level, category, chars, index, length);
}

void Logger::Log(int level, std::string_view category, const char* chars, std::size_t length) {
    std::lock_guard lock(mutex_);
    for (const auto& listener : listeners_)
        listener->OnLog(level, category, chars, length);
}

}  // namespace Halvoric::Common::Logging

#include "input/common/logging/LoggerListener.h"

#include "engine/base/Exceptions.h"

namespace Halvoric::Common::Logging {

void LoggerListener::Dispose(bool) {}

void LoggerListener::OnLog(int level,
                           std::string_view category,
                           const std::vector<char>& chars,
                           std::size_t index,
                           std::size_t length) {
    if (index > chars.size())
        throw Engine::ArgumentOutOfRangeException("index");
    if (length > chars.size() - index)
        throw Engine::ArgumentOutOfRangeException("length");
    OnLog(level, category, chars.data() + index, length);
}

void LoggerListener::OnLog(int level, std::string_view category, const char* chars, std::size_t length) {
    OnLog(level, category, length == 0 ? std::string() : std::string(chars, length));
}

}  // namespace Halvoric::Common::Logging

#include "input/common/logging/InstantLoggerListener.h"

namespace Halvoric::Common::Logging {

std::uint64_t InstantLoggerListener::AddLog(LogHandler handler) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<EntryList>(*handlers_);
    next->push_back(Entry{++last_handle_, std::move(handler)});
    handlers_ = std::move(next);
    return last_handle_;
}

void InstantLoggerListener::RemoveLog(std::uint64_t handle) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<EntryList>(*handlers_);
    std::erase_if(*next, [handle](const Entry& entry) { return entry.handle == handle; });
    handlers_ = std::move(next);
}

void InstantLoggerListener::OnLog(int level, std::string_view category, const std::string& message) {
    std::shared_ptr<const EntryList> handlers;
    {
        std::lock_guard lock(mutex_);
        handlers = handlers_;
    }
    for (const Entry& entry : *handlers)
        entry.handler(level, category, message);
}

}  // namespace Halvoric::Common::Logging

#pragma once

// A listener that raises its Log event at once, on the logging thread, for every line. Adding and
// removing handlers replaces the handler list as a whole, so a line being raised sees either the
// old or the new list. Any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "input/common/logging/LoggerListener.h"

namespace Halvoric::Common::Logging {

using LogHandler = std::function<void(int level, std::string_view category, const std::string& message)>;

class InstantLoggerListener : public LoggerListener {
  public:
    // Returns the handle that removes the handler again; 0 is never handed out.
    std::uint64_t AddLog(LogHandler handler);
    void RemoveLog(std::uint64_t handle);

    using LoggerListener::OnLog;
    void OnLog(int level, std::string_view category, const std::string& message) override;

  private:
    struct Entry {
        std::uint64_t handle;
        LogHandler handler;
    };
    using EntryList = std::vector<Entry>;

    std::mutex mutex_;
    std::shared_ptr<const EntryList> handlers_ = std::make_shared<EntryList>();
    std::uint64_t last_handle_ = 0;
};

}  // namespace Halvoric::Common::Logging

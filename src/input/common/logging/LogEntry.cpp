#include "input/common/logging/LogEntry.h"

namespace Halvoric::Common::Logging {

std::string LogEntry::ToString() const {
    return "LogEntry { Level = " + std::to_string(Level) + ", Category = " + Category +
           ", Message = " + Message + " }";
}

}  // namespace Halvoric::Common::Logging

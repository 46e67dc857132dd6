#include "utilities/account/DeviceSerial.h"

#include <optional>

#include "global/database/GlobalDatabase.h"

namespace Lumivane::Utilities::Account {

std::string_view DeviceSerial::PlatformName() {
#if defined(__ANDROID__)
    return "android";
#elif defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "macos";
#else
    return "linux";
#endif
}

const std::string& DeviceSerial::Value() {
    static std::optional<std::string> value;
    if (!value)
        value = std::string(PlatformName()) + "-" + GlobalManager::GlobalDatabase::DeviceId();
    return *value;
}

}  // namespace Lumivane::Utilities::Account

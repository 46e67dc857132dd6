#include "utilities/account/DeviceSerial.h"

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

std::string DeviceSerial::Value(std::string_view device_id) {
    return std::string(PlatformName()) + "-" + std::string(device_id);
}

}  // namespace Lumivane::Utilities::Account

#pragma once

// The text the account service knows this device by: the platform name, "-" and the device
// identifier the local database uses (never the raw machine id). The identifier comes from the
// caller, since the database lives in the global layer above this one. Any thread.

#include <string>
#include <string_view>

namespace Lumivane::Utilities::Account {

class DeviceSerial {
  public:
    // "linux", "windows", "macos" or "android" for this build.
    static std::string_view PlatformName();
    static std::string Value(std::string_view device_id);
};

}  // namespace Lumivane::Utilities::Account

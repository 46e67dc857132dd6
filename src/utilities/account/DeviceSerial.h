#pragma once

// The text the account service knows this device by: the platform name, "-" and the device
// identifier the local database uses (never the raw machine id). Built on first use and kept for
// the run. Main thread only.

#include <string>
#include <string_view>

namespace Lumivane::Utilities::Account {

class DeviceSerial {
  public:
    // "linux", "windows", "macos" or "android" for this build.
    static std::string_view PlatformName();
    // Throws InvalidOperationException when the device has no identifier.
    static const std::string& Value();
};

}  // namespace Lumivane::Utilities::Account

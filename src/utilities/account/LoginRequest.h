#pragma once

// The body of a login: account name, password and the device serial, written as JSON with the
// keys "username", "password" and "deviceSerial". Holds a password: never log it. Plain value.

#include <string>

namespace Lumivane::Utilities::Account {

struct LoginRequest {
    std::string Username;
    std::string Password;
    std::string DeviceSerial;

    std::string ToJson() const;
};

}  // namespace Lumivane::Utilities::Account

#pragma once

// The result codes of account requests: the service's own codes and two the client sets for
// itself (-2 no service configured, -1 no usable reply). Codes travel as plain integers, so a
// service code outside this list passes through unchanged. Constant data; any thread.

#include <cstdint>
#include <string>

namespace Lumivane::Utilities::Account {

enum class ServerErrorCode : std::int32_t {
    NotConfigured = -2,
    NetworkError = -1,
    Success = 0,
    ValidationFailed = 40000,
    Unauthorized = 40100,
    InvalidCredentials = 40101,
    SessionRevoked = 40102,
    TokenUsedOnOtherDevice = 40103,
    Forbidden = 40300,
    AccountDisabled = 40301,
    RegistrationDisabled = 40302,
    NewDeviceRejected = 40303,
    NotFound = 40400,
    UsernameTaken = 40900,
    TooManyRequests = 42900,
    InternalError = 50000,
};

constexpr std::int32_t ToCode(ServerErrorCode code) {
    return static_cast<std::int32_t>(code);
}

// The member's name for a known code, else the code in decimal.
std::string ServerErrorCodeName(std::int32_t code);

}  // namespace Lumivane::Utilities::Account

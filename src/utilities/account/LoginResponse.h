#pragma once

// The data of a successful login: the access token with its type, lifetime in seconds and expiry
// (with the offset the service wrote), and the user. Holds a token: never log it. Plain value.

#include <cstdint>
#include <optional>
#include <string>

#include "utilities/account/DateTimeOffset.h"
#include "utilities/account/UserSummary.h"

namespace Lumivane::Utilities::Account {

struct LoginResponse {
    std::string AccessToken;
    std::string TokenType;
    std::int32_t ExpiresIn = 0;
    // None when the reply carried no expiry.
    std::optional<DateTimeOffset> ExpiresAt;
    UserSummary User;
};

}  // namespace Lumivane::Utilities::Account

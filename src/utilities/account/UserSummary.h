#pragma once

// A user of the account service: id, account name and account status ("active", "disabled", ...).
// Plain value; any thread.

#include <cstdint>
#include <string>

namespace Lumivane::Utilities::Account {

struct UserSummary {
    std::int64_t Id = 0;
    std::string Username;
    std::string Status;
};

}  // namespace Lumivane::Utilities::Account

#pragma once

// The signed-in user as the profile request returns it: the same id, account name and status as
// the user of a login reply. Plain value; any thread.

#include "utilities/account/UserSummary.h"

namespace Lumivane::Utilities::Account {

using UserProfile = UserSummary;

}  // namespace Lumivane::Utilities::Account

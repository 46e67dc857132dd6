#pragma once

// The outcome of one account request: a code (0 success, see ServerErrorCode), a message and
// optional data. Requests never throw for a failed call; callers branch on the code. A success
// may still carry no data. Plain value; any thread.

#include <cstdint>
#include <optional>
#include <string>

namespace Lumivane::Utilities::Account {

template <typename T>
struct ApiResult {
    std::int32_t Code = 0;
    std::optional<std::string> Message;
    std::optional<T> Data;

    bool IsSuccess() const { return Code == 0; }
};

}  // namespace Lumivane::Utilities::Account

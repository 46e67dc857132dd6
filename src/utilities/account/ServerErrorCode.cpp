#include "utilities/account/ServerErrorCode.h"

#include <array>
#include <string_view>
#include <utility>

namespace Lumivane::Utilities::Account {

std::string ServerErrorCodeName(std::int32_t code) {
    static constexpr std::array<std::pair<ServerErrorCode, std::string_view>, 16> kNames{{
        {ServerErrorCode::NotConfigured, "NotConfigured"},
        {ServerErrorCode::NetworkError, "NetworkError"},
        {ServerErrorCode::Success, "Success"},
        {ServerErrorCode::ValidationFailed, "ValidationFailed"},
        {ServerErrorCode::Unauthorized, "Unauthorized"},
        {ServerErrorCode::InvalidCredentials, "InvalidCredentials"},
        {ServerErrorCode::SessionRevoked, "SessionRevoked"},
        {ServerErrorCode::TokenUsedOnOtherDevice, "TokenUsedOnOtherDevice"},
        {ServerErrorCode::Forbidden, "Forbidden"},
        {ServerErrorCode::AccountDisabled, "AccountDisabled"},
        {ServerErrorCode::RegistrationDisabled, "RegistrationDisabled"},
        {ServerErrorCode::NewDeviceRejected, "NewDeviceRejected"},
        {ServerErrorCode::NotFound, "NotFound"},
        {ServerErrorCode::UsernameTaken, "UsernameTaken"},
        {ServerErrorCode::TooManyRequests, "TooManyRequests"},
        {ServerErrorCode::InternalError, "InternalError"},
    }};
    for (const auto& [member, name] : kNames) {
        if (ToCode(member) == code)
            return std::string(name);
    }
    return std::to_string(code);
}

}  // namespace Lumivane::Utilities::Account

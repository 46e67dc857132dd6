#include "utilities/account/LoginRequest.h"

#include <nlohmann/json.hpp>

namespace Lumivane::Utilities::Account {

std::string LoginRequest::ToJson() const {
    // Replacement instead of an exception for bytes that are not UTF-8: the service rejects them.
    return nlohmann::json{{"username", Username}, {"password", Password}, {"deviceSerial", DeviceSerial}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Lumivane::Utilities::Account

#pragma once

// What a finished web request brought back: how it ended, the HTTP status, the reply text and an
// error text for anything but a clean 2xx/3xx reply. Plain value; any thread.

#include <string>

namespace Engine {

enum class WebResult {
    // A reply with a status below 400 arrived whole.
    Success,
    // Nothing usable arrived: no connection, a time-out, a TLS failure or a reply above the cap.
    ConnectionError,
    // A reply arrived whole, with a status of 400 or more.
    ProtocolError,
};

struct WebResponse {
    WebResult result = WebResult::ConnectionError;
    // 0 when no reply arrived.
    long status_code = 0;
    std::string text;
    // Empty on success; never holds a header, a body or a credential.
    std::string error;

    bool IsConnectionError() const { return result == WebResult::ConnectionError; }
};

}  // namespace Engine

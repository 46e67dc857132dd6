#pragma once

// The game's only client of the account service: a login and the profile of the signed-in user,
// each answered as an ApiResult (never an exception, except a cancellation). Requests go to the
// configured base address, which must be https:// (or http:// to a loopback host); any other
// address counts as none, and every call then answers -2, saying why, without a request. Tokens
// are bearer tokens (RFC 6750 characters, bounded length): a reply with another is malformed and a
// call with another sends nothing. No redirect is followed. No header, body, password or token is
// ever logged. Static; main thread only; several calls may be in flight.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebResponse.h"
#include "utilities/account/ApiResult.h"
#include "utilities/account/LoginResponse.h"
#include "utilities/account/UserProfile.h"

namespace Lumivane::Utilities::Account {

class AccountApiClient {
  public:
    static constexpr std::chrono::milliseconds kTimeout{15000};
    // Replies of the two calls are a few hundred bytes; anything near this is not the service.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    // Far longer than the service's tokens; a reply's token past it is malformed.
    static constexpr std::size_t kMaxTokenBytes = 4096;

    // The base address as configured (the build's, until replaced); may be blank.
    static const std::string& BaseUrl();
    static void SetBaseUrl(std::string base_url);
    // The address requests use: none when blank or not an accepted scheme and host.
    static std::optional<std::string> UsableBaseUrl();
    // Letters, digits and -._~+/ followed by any number of '=', at most kMaxTokenBytes in all.
    static bool IsBearerToken(std::string_view token);

    static void SetTimeoutForTesting(std::chrono::milliseconds timeout);

    // POST /api/auth/login with the credentials as JSON, without a token. An empty password answers
    // 40000 (ValidationFailed) without a request.
    static Engine::Task<ApiResult<LoginResponse>> Login(std::string user_name,
                                                        std::string password,
                                                        std::string device_serial,
                                                        Engine::CancellationToken cancellation);
    // GET /api/users/me with the token and the device serial.
    static Engine::Task<ApiResult<UserProfile>> GetProfile(std::string token,
                                                           std::string device_serial,
                                                           Engine::CancellationToken cancellation);

    // One request: the body is sent as application/json when given; Authorization and
    // X-Device-Serial only when a token is given.
    template <typename T>
    static Engine::Task<ApiResult<T>> SendAsync(Engine::WebMethod method,
                                                std::string path,
                                                std::optional<std::string> body,
                                                std::optional<std::string> token,
                                                std::optional<std::string> device_serial,
                                                Engine::CancellationToken cancellation);

    // Reads a finished request's reply envelope: the envelope's code decides, the HTTP status
    // only appears in messages. A reply without an integer code is not a success.
    template <typename T>
    static ApiResult<T> ParseResponse(const Engine::WebResponse& response);

  private:
    static inline std::chrono::milliseconds timeout_ = kTimeout;
};

}  // namespace Lumivane::Utilities::Account

/*
 * Sends the account requests and turns each outcome except cancellation into an ApiResult. Login
 * and GetProfile both go through SendAsync, which checks the address and token before it builds a
 * request and then hands the reply to ParseResponse. That unwraps an envelope of code, message and
 * data, and the ReadData overload for the result type fills in the data. The readers report bad
 * input by throwing, and ParseResponse catches this, so a malformed reply reaches the caller as a
 * NetworkError result. The base address is one value shared by the whole process.
 */
#include "utilities/account/AccountApiClient.h"

#include <fmt/format.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/LogContext.h"
#include "engine/web/WebUrl.h"
#include "utilities/account/LoginRequest.h"
#include "utilities/account/ServerErrorCode.h"

namespace Lumivane::Utilities::Account {
namespace {

using nlohmann::json;

constexpr std::string_view kNotConfiguredMessage = "Server base URL is not configured.";

class ClientLogContext final : public Engine::LogContext {
  public:
    std::string LogContextName() const override { return "AccountApiClient"; }
};
const ClientLogContext kLogContext;

// A function-local static, built on first use, so it is ready even for a call made during static
// initialisation. SetBaseUrl writes through the returned reference.
std::string& ConfiguredBaseUrl() {
    static std::string base_url = LUMIVANE_ACCOUNT_URL;
    return base_url;
}

bool IsBlank(std::string_view text) {
    // True for an empty text as well. The lambda takes unsigned char because isspace is undefined
    // for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Why requests may not go to the base address, or none when they may. The address itself is never
// quoted: it may carry credentials.
std::optional<std::string> RefusalOf(std::string_view base_url) {
    // Tested before the white space search, so an address that was never set gets its own message
    // instead of a refusal.
    if (IsBlank(base_url))
        return std::string(kNotConfiguredMessage);
    std::optional<std::string> why;
    if (base_url.find_first_of(" \t\r\n") != std::string_view::npos)
        why = "it holds white space";
    else
        why = Engine::WebUrl::Refusal(base_url);
    if (!why)
        return std::nullopt;
    return fmt::format("The account address is refused: {}.", *why);
}

// The value of the key, matched without regard to letter case; null when absent.
const json* FindKey(const json& object, std::string_view key) {
    // The sizes are compared first because strncasecmp on its own would accept a longer key that
    // merely starts with the wanted one. The first match wins: keys are iterated in sorted order
    // with capitals ahead, so "Code" is taken before "code". The returned pointer points into the
    // object and must not outlive it.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().size() == key.size() && strncasecmp(it.key().data(), key.data(), key.size()) == 0)
            return &*it;
    }
    return nullptr;
}

const json& RequireObject(const json& value, std::string_view what) {
    if (!value.is_object())
        throw Engine::FormatException(fmt::format("The {} is not a JSON object.", what));
    return value;
}

std::optional<std::string> ReadText(const json& object, std::string_view key) {
    const json* value = FindKey(object, key);
    // An absent key and an explicit null count as the same, no value; only a value of the wrong
    // type throws.
    if (value == nullptr || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw Engine::FormatException(fmt::format("The value of \"{}\" is not a text.", key));
    return value->get<std::string>();
}

template <typename Integer>
std::optional<Integer> ReadInteger(const json& object, std::string_view key) {
    const json* value = FindKey(object, key);
    if (value == nullptr || value->is_null())
        return std::nullopt;
    // A number written with a fraction, such as 3.0, is refused too, not rounded.
    if (!value->is_number_integer())
        throw Engine::FormatException(fmt::format("The value of \"{}\" is not an integer.", key));
    // Unsigned and signed values are compared in their own types, so nothing wraps before the
    // test. For a 32-bit target, 3000000000 exceeds 2147483647 and throws instead of turning
    // negative.
    const bool fits =
        value->is_number_unsigned()
            ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())
            : value->get<std::int64_t>() >= std::numeric_limits<Integer>::min() &&
                  value->get<std::int64_t>() <= std::numeric_limits<Integer>::max();
    if (!fits)
        throw Engine::FormatException(fmt::format("The value of \"{}\" is out of range.", key));
    return static_cast<Integer>(value->get<std::int64_t>());
}

UserSummary ReadUser(const json& value) {
    RequireObject(value, "user");
    UserSummary user;
    // Missing fields fall back to 0 or an empty text, so an incomplete user is accepted, while a
    // field of the wrong type still throws.
    user.Id = ReadInteger<std::int64_t>(value, "id").value_or(0);
    user.Username = ReadText(value, "username").value_or("");
    user.Status = ReadText(value, "status").value_or("");
    return user;
}

void ReadData(const json& value, LoginResponse& data) {
    RequireObject(value, "data");
    // A missing token is let through as an empty one; only a token that is present and malformed
    // fails the reply.
    data.AccessToken = ReadText(value, "accessToken").value_or("");
    // The token goes back in a header: a CR LF in it would add headers of the server's choosing.
    if (!data.AccessToken.empty() && !AccountApiClient::IsBearerToken(data.AccessToken))
        throw Engine::FormatException(fmt::format(
            "The access token is not a bearer token (letters, digits, -._~+/ and a tail of =, at most {}).",
            AccountApiClient::kMaxTokenBytes));
    data.TokenType = ReadText(value, "tokenType").value_or("");
    data.ExpiresIn = ReadInteger<std::int32_t>(value, "expiresIn").value_or(0);
    // The expiry may be absent, but one that cannot be parsed fails the whole reply, so the caller
    // never gets a login whose stated expiry was silently dropped.
    if (const std::optional<std::string> expires_at = ReadText(value, "expiresAt")) {
        data.ExpiresAt = DateTimeOffset::TryParse(*expires_at);
        if (!data.ExpiresAt)
            throw Engine::FormatException(
                "The value of \"expiresAt\" is not a date and time with an offset.");
    }
    if (const json* user = FindKey(value, "user"); user != nullptr && !user->is_null())
        data.User = ReadUser(*user);
}

void ReadData(const json& value, UserProfile& data) {
    // For a profile the data is the user object itself, whereas a login nests it under "user".
    data = ReadUser(value);
}

}  // namespace

const std::string& AccountApiClient::BaseUrl() {
    return ConfiguredBaseUrl();
}

void AccountApiClient::SetBaseUrl(std::string base_url) {
    ConfiguredBaseUrl() = std::move(base_url);
}

std::optional<std::string> AccountApiClient::UsableBaseUrl() {
    const std::string& base_url = ConfiguredBaseUrl();
    // The same test that SendAsync applies, so an address returned here is one that SendAsync
    // would not refuse.
    if (RefusalOf(base_url))
        return std::nullopt;
    return base_url;
}

bool AccountApiClient::IsBearerToken(std::string_view token) {
    // RFC 6750's b64token: 1*( ALPHA / DIGIT / "-" / "." / "_" / "~" / "+" / "/" ) *"="
    const std::size_t padding = token.size() - std::min(token.size(), token.find_last_not_of('=') + 1);
    // For "ab==" the last other character is at index 1, so the padding is 2 and the body is "ab".
    // For "==" the search gives npos, which wraps to 0 when 1 is added; the body is then empty and
    // the token is refused. A "=" in the middle stays in the body and fails the character test.
    const std::string_view body = token.substr(0, token.size() - padding);
    return !body.empty() && token.size() <= kMaxTokenBytes &&
           std::all_of(body.begin(), body.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
                      std::string_view("-._~+/").find(c) != std::string_view::npos;
           });
}

void AccountApiClient::SetTimeoutForTesting(std::chrono::milliseconds timeout) {
    timeout_ = timeout;
}

Engine::Task<ApiResult<LoginResponse>> AccountApiClient::Login(std::string user_name,
                                                               std::string password,
                                                               std::string device_serial,
                                                               Engine::CancellationToken cancellation) {
    // Answered without contacting the server. The user name gets no such check here.
    if (password.empty())
        co_return ApiResult<LoginResponse>{
            ToCode(ServerErrorCode::ValidationFailed), "The password is empty.", {}};
    const LoginRequest request{std::move(user_name), std::move(password), std::move(device_serial)};
    // No token is passed, so SendAsync sets neither the Authorization nor the X-Device-Serial
    // header for a login.
    co_return co_await SendAsync<LoginResponse>(Engine::WebMethod::Post, "/api/auth/login", request.ToJson(),
                                                std::nullopt, std::nullopt, std::move(cancellation));
}

Engine::Task<ApiResult<UserProfile>> AccountApiClient::GetProfile(std::string token,
                                                                  std::string device_serial,
                                                                  Engine::CancellationToken cancellation) {
    return SendAsync<UserProfile>(Engine::WebMethod::Get, "/api/users/me", std::nullopt, std::move(token),
                                  std::move(device_serial), std::move(cancellation));
}

template <typename T>
Engine::Task<ApiResult<T>> AccountApiClient::SendAsync(Engine::WebMethod method,
                                                       std::string path,
                                                       std::optional<std::string> body,
                                                       std::optional<std::string> token,
                                                       std::optional<std::string> device_serial,
                                                       Engine::CancellationToken cancellation) {
    // Checked on every call because the address can change between calls; a refused address ends
    // here, before a request exists.
    if (std::optional<std::string> refusal = RefusalOf(ConfiguredBaseUrl()))
        co_return ApiResult<T>{ToCode(ServerErrorCode::NotConfigured), std::move(refusal), {}};
    // This token comes from the caller, so the check made on the login reply is repeated before it
    // goes into a header. An empty token is refused as well.
    if (token && !IsBearerToken(*token))
        co_return ApiResult<T>{ToCode(ServerErrorCode::NetworkError),
                               "The access token is not a bearer token and is not sent.",
                               {}};
    // Declared outside the try block so that the message outlives the handler and can be moved
    // into the result at the end.
    std::string failure;
    try {
        std::string url = ConfiguredBaseUrl();
        // The paths begin with a slash, so trailing ones are removed from the copy: "base//" and
        // "/api/users/me" join with a single slash.
        while (!url.empty() && url.back() == '/')
            url.pop_back();
        Engine::WebRequest request(method, url + path);
        request.SetTimeout(timeout_);
        request.SetMaxReplyBytes(kMaxReplyBytes);
        if (body)
            request.SetBody(std::move(*body), "application/json");
        request.SetHeader("Accept", "application/json");
        if (token) {
            request.SetHeader("Authorization", "Bearer " + *token);
            // Sent along with every token, with an empty value when no serial was given.
            request.SetHeader("X-Device-Serial", device_serial.value_or(""));
        }
        const Engine::WebResponse response = co_await request.SendAsync(std::move(cancellation));
        co_return ParseResponse<T>(response);
    } catch (const std::exception& error) {
        // Cancellation goes on to the awaiting caller as an exception, so it is not mistaken for a
        // network failure. Everything else is logged and becomes a result.
        if (Engine::IsCancellation(std::current_exception()))
            throw;
        Engine::Log::Exception(error, &kLogContext);
        failure = error.what();
    }
    co_return ApiResult<T>{ToCode(ServerErrorCode::NetworkError), std::move(failure), {}};
}

template <typename T>
ApiResult<T> AccountApiClient::ParseResponse(const Engine::WebResponse& response) {
    const auto network_error = [](std::optional<std::string> message) {
        return ApiResult<T>{ToCode(ServerErrorCode::NetworkError), std::move(message), {}};
    };
    // The client follows no redirect: the password and the token go to the configured address only.
    if (!response.IsConnectionError() && response.status_code >= 300 && response.status_code < 400)
        return network_error(fmt::format("HTTP {}: the reply is a redirect, and redirects are refused.",
                                         response.status_code));
    // Past this test the status code no longer decides: an error status with a JSON body is still
    // parsed, so the server's own code and message reach the caller.
    if (response.IsConnectionError() || response.text.empty())
        return network_error(response.error.empty() ? std::nullopt
                                                    : std::optional<std::string>(response.error));
    try {
        const json envelope = json::parse(response.text);
        // A body of just null is valid JSON, so parse does not throw and the case needs its own
        // message.
        if (envelope.is_null())
            return network_error(fmt::format("HTTP {}: empty response", response.status_code));
        RequireObject(envelope, "reply");
        const std::optional<std::int32_t> code = ReadInteger<std::int32_t>(envelope, "code");
        if (!code)
            throw Engine::FormatException("The reply has no integer \"code\".");
        ApiResult<T> result{*code, ReadText(envelope, "message"), {}};
        // Returns before the data is looked at, so malformed data cannot hide the server's error
        // code.
        if (*code != 0)
            return result;
        // A reply with code 0 and no data is still a success, with Data left empty; callers have
        // to test for that.
        if (const json* data = FindKey(envelope, "data"); data != nullptr && !data->is_null()) {
            T value;
            ReadData(*data, value);
            result.Data = std::move(value);
        }
        return result;
    } catch (const std::exception& error) {
        // The status is put in front because the parser's message alone would not show which kind
        // of reply failed.
        return network_error(fmt::format("HTTP {}: {}", response.status_code, error.what()));
    }
}

// The template bodies live in this source file, so each result type used elsewhere has to be
// instantiated here. A new type also needs its own ReadData overload.
template Engine::Task<ApiResult<LoginResponse>> AccountApiClient::SendAsync<LoginResponse>(
    Engine::WebMethod,
    std::string,
    std::optional<std::string>,
    std::optional<std::string>,
    std::optional<std::string>,
    Engine::CancellationToken);
template Engine::Task<ApiResult<UserProfile>> AccountApiClient::SendAsync<UserProfile>(
    Engine::WebMethod,
    std::string,
    std::optional<std::string>,
    std::optional<std::string>,
    std::optional<std::string>,
    Engine::CancellationToken);
template ApiResult<LoginResponse> AccountApiClient::ParseResponse<LoginResponse>(const Engine::WebResponse&);
template ApiResult<UserProfile> AccountApiClient::ParseResponse<UserProfile>(const Engine::WebResponse&);

}  // namespace Lumivane::Utilities::Account

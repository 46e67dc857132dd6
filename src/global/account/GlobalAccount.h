#pragma once

// The player's sign-in to the account service: the access token and its expiry, kept in the
// settings AccessToken and AccessTokenExpiresAt so a session survives restarts, a watchdog that
// ends the session when the token expires, a background check of a restored session with the
// service, and an event for everything that shows the sign-in state. An offline player keeps a
// stored session until it expires; only the codes that say the session is void end it early.
// The token is never logged. Static; main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "utilities/account/ApiResult.h"
#include "utilities/account/DateTimeOffset.h"
#include "utilities/account/LoginResponse.h"
#include "utilities/account/UserProfile.h"

namespace Lumivane::GlobalManager {

class GlobalAccount {
  public:
    using DateTimeOffset = Utilities::Account::DateTimeOffset;
    template <typename T>
    using ApiResult = Utilities::Account::ApiResult<T>;
    // The UTC time that expiries are compared with.
    using UtcClock = std::function<DateTimeOffset::UtcTime()>;

    // A token is held and the clock is before its expiry.
    static bool IsSignedIn();
    static const std::optional<std::string>& AccessToken() { return access_token_; }
    static const DateTimeOffset& ExpiresAt() { return expires_at_; }

    static Engine::EventHandlerId AddSessionChanged(std::function<void()> handler);
    static void RemoveSessionChanged(Engine::EventHandlerId id);

    // Logs in through the service and, on success, stores and starts the new session. A reply
    // without a token or with an expiry not in the future, and a failure to store the session,
    // are failed logins (-1): nothing changes and the current session stays. Only a
    // cancellation throws.
    static Engine::Task<ApiResult<Utilities::Account::LoginResponse>>
    LoginAsync(std::string user_name, std::string password, Engine::CancellationToken cancellation);

    // Start-up: a stored, unexpired session is started and checked with the service in the
    // background; a stored session that is expired or unreadable is cleared. Settings failures
    // propagate.
    static void RestoreSession();
    // Ends the session and clears the stored one; the event is raised when a token was held.
    static void SignOut();

    // The result of the last background check of a restored session; none before it ends.
    static const std::optional<ApiResult<Utilities::Account::UserProfile>>& LastSessionCheck() {
        return last_session_check_;
    }

    // The longest the watchdog sleeps between looks at the clock.
    static std::chrono::milliseconds WatchdogMaxWait() { return watchdog_max_wait_; }
    static void SetWatchdogMaxWait(std::chrono::milliseconds wait) { watchdog_max_wait_ = wait; }

    // Clears the session (without touching the settings) and drops every event handler.
    static void ResetStatics();

    static void SetClockForTesting(UtcClock clock);

  private:
    static DateTimeOffset::UtcTime UtcNow();
    static void ClearSession();
    static void StartSession(std::string token, DateTimeOffset expires_at);
    // Writes both settings; on a failure puts back what was there and rethrows.
    static void StoreSession(const std::string& token, const std::string& expires_at);
    static Engine::Task<> WatchExpiry(DateTimeOffset expires_at, Engine::CancellationToken cancellation);
    static Engine::Task<> ValidateStoredSession(std::string token, Engine::CancellationToken cancellation);

    static inline std::optional<std::string> access_token_;
    static inline DateTimeOffset expires_at_;
    static inline std::unique_ptr<Engine::CancellationTokenSource> session_cancellation_;
    static inline Engine::Event<> session_changed_;
    static inline std::chrono::milliseconds watchdog_max_wait_{std::chrono::minutes(1)};
    static inline std::optional<ApiResult<Utilities::Account::UserProfile>> last_session_check_;
    static inline UtcClock clock_;
};

}  // namespace Lumivane::GlobalManager

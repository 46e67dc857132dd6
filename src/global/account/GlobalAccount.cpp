#include "global/account/GlobalAccount.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/LogContext.h"
#include "engine/tasks/DelayAwaiter.h"
#include "global/database/GlobalDatabase.h"
#include "global/settings/GlobalSettingsStore.h"
#include "utilities/account/AccountApiClient.h"
#include "utilities/account/DeviceSerial.h"
#include "utilities/account/ServerErrorCode.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::Account::AccountApiClient;
using Utilities::Account::ServerErrorCode;
using Utilities::Account::ToCode;
using Utilities::GamePrefs::SettingsPrefs;

class AccountLogContext final : public Engine::LogContext {
  public:
    std::string LogContextName() const override { return "GlobalAccount"; }
};
const AccountLogContext kLogContext;

// The codes that say a stored session is void; every other answer (an offline start included)
// keeps it until it expires.
constexpr std::array kSessionEndingCodes = {
    ServerErrorCode::Unauthorized, ServerErrorCode::SessionRevoked,  ServerErrorCode::TokenUsedOnOtherDevice,
    ServerErrorCode::Forbidden,    ServerErrorCode::AccountDisabled,
};

bool EndsSession(std::int32_t code) {
    return std::any_of(kSessionEndingCodes.begin(), kSessionEndingCodes.end(),
                       [code](ServerErrorCode ending) { return ToCode(ending) == code; });
}

void SetOrThrow(SettingsPrefs key, const std::string& text) {
    if (!GlobalSettingsStore::Instance().Set(key, text))
        throw Engine::InvalidOperationException("The login session could not be stored.");
}

template <typename T>
GlobalAccount::ApiResult<T> FailedLogin(std::string message) {
    return {ToCode(ServerErrorCode::NetworkError), std::move(message), {}};
}

}  // namespace

bool GlobalAccount::IsSignedIn() {
    return access_token_.has_value() && UtcNow() < expires_at_.Utc();
}

Engine::EventHandlerId GlobalAccount::AddSessionChanged(std::function<void()> handler) {
    return session_changed_.Add(std::move(handler));
}

void GlobalAccount::RemoveSessionChanged(Engine::EventHandlerId id) {
    session_changed_.Remove(id);
}

void GlobalAccount::SetClockForTesting(UtcClock clock) {
    clock_ = std::move(clock);
}

GlobalAccount::DateTimeOffset::UtcTime GlobalAccount::UtcNow() {
    if (clock_)
        return clock_();
    // Token expiry is wall-clock time by nature; this is the one place the account reads it.
    return std::chrono::time_point_cast<DateTimeOffset::Ticks>(std::chrono::system_clock::now());
}

void GlobalAccount::ClearSession() {
    if (session_cancellation_) {
        // Moved out first: cancelling resumes flows that may look at the session.
        const std::unique_ptr<Engine::CancellationTokenSource> cancellation =
            std::move(session_cancellation_);
        cancellation->Cancel();
    }
    access_token_.reset();
    expires_at_ = {};
    last_session_check_.reset();
}

void GlobalAccount::StartSession(std::string token, DateTimeOffset expires_at) {
    ClearSession();
    session_cancellation_ = std::make_unique<Engine::CancellationTokenSource>();
    access_token_ = std::move(token);
    expires_at_ = expires_at;
    WatchExpiry(expires_at, session_cancellation_->Token()).Forget();
    session_changed_.Raise();
}

void GlobalAccount::SignOut() {
    const bool had_token = access_token_.has_value();
    ClearSession();
    SetOrThrow(SettingsPrefs::AccessToken, "");
    SetOrThrow(SettingsPrefs::AccessTokenExpiresAt, "");
    if (had_token)
        session_changed_.Raise();
}

void GlobalAccount::StoreSession(const std::string& token, const std::string& expires_at) {
    GlobalSettingsStore& settings = GlobalSettingsStore::Instance();
    const std::string previous_token = settings.GetString(SettingsPrefs::AccessToken);
    const std::string previous_expiry = settings.GetString(SettingsPrefs::AccessTokenExpiresAt);
    try {
        SetOrThrow(SettingsPrefs::AccessToken, token);
        SetOrThrow(SettingsPrefs::AccessTokenExpiresAt, expires_at);
    } catch (...) {
        // A token stored without its expiry (or the other way round) would be a half session.
        try {
            settings.Set(SettingsPrefs::AccessToken, previous_token);
            settings.Set(SettingsPrefs::AccessTokenExpiresAt, previous_expiry);
        } catch (const std::exception& restore_failure) {
            Engine::Log::Exception(restore_failure, &kLogContext);
        }
        throw;
    }
}

Engine::Task<GlobalAccount::ApiResult<Utilities::Account::LoginResponse>> GlobalAccount::LoginAsync(
    std::string user_name,
    std::string password,
    Engine::CancellationToken cancellation) {
    using Utilities::Account::LoginResponse;
    std::string failure;
    try {
        ApiResult<LoginResponse> result = co_await AccountApiClient::Login(
            std::move(user_name), std::move(password),
            Utilities::Account::DeviceSerial::Value(GlobalDatabase::DeviceId()), std::move(cancellation));
        if (!result.IsSuccess())
            co_return result;
        if (!result.Data)
            co_return FailedLogin<LoginResponse>("The login reply carries no session.");
        const LoginResponse& session = *result.Data;
        if (session.AccessToken.empty())
            co_return FailedLogin<LoginResponse>("The login reply carries no access token.");
        if (!session.ExpiresAt || session.ExpiresAt->Utc() <= UtcNow())
            co_return FailedLogin<LoginResponse>(
                "The login reply's token expiry is missing or already past.");
        StoreSession(session.AccessToken, session.ExpiresAt->ToRoundTripString());
        StartSession(session.AccessToken, *session.ExpiresAt);
        co_return result;
    } catch (const std::exception& error) {
        if (Engine::IsCancellation(std::current_exception()))
            throw;
        Engine::Log::Exception(error, &kLogContext);
        failure = fmt::format("The login could not be completed: {}", error.what());
    }
    co_return FailedLogin<LoginResponse>(std::move(failure));
}

void GlobalAccount::RestoreSession() {
    GlobalSettingsStore& settings = GlobalSettingsStore::Instance();
    std::string token = settings.GetString(SettingsPrefs::AccessToken);
    if (token.empty())
        return;
    const std::optional<DateTimeOffset> expires_at =
        DateTimeOffset::TryParse(settings.GetString(SettingsPrefs::AccessTokenExpiresAt));
    if (!expires_at || expires_at->Utc() <= UtcNow()) {
        SignOut();
        return;
    }
    StartSession(token, *expires_at);
    ValidateStoredSession(std::move(token), session_cancellation_->Token()).Forget();
}

Engine::Task<> GlobalAccount::WatchExpiry(DateTimeOffset expires_at, Engine::CancellationToken cancellation) {
    try {
        for (;;) {
            const auto remaining = expires_at.Utc() - UtcNow();
            if (remaining <= DateTimeOffset::Ticks::zero()) {
                SignOut();
                co_return;
            }
            const auto wait = std::min<std::chrono::duration<double>>(remaining, watchdog_max_wait_);
            co_await Engine::Delay(wait.count(), Engine::DelayType::Realtime, cancellation);
        }
    } catch (const std::exception& error) {
        if (!Engine::IsCancellation(std::current_exception()))
            Engine::Log::Exception(error, &kLogContext);
    }
}

Engine::Task<> GlobalAccount::ValidateStoredSession(std::string token,
                                                    Engine::CancellationToken cancellation) {
    try {
        ApiResult<Utilities::Account::UserProfile> result = co_await AccountApiClient::GetProfile(
            std::move(token), Utilities::Account::DeviceSerial::Value(GlobalDatabase::DeviceId()),
            cancellation);
        if (EndsSession(result.Code)) {
            Engine::Log::Warning(fmt::format("The stored login session was rejected: {} {}",
                                             Utilities::Account::ServerErrorCodeName(result.Code),
                                             result.Message.value_or("")),
                                 &kLogContext);
            SignOut();
        }
        last_session_check_ = std::move(result);
    } catch (const std::exception& error) {
        if (!Engine::IsCancellation(std::current_exception()))
            Engine::Log::Exception(error, &kLogContext);
    }
}

void GlobalAccount::ResetStatics() {
    ClearSession();
    session_changed_.Clear();
}

}  // namespace Lumivane::GlobalManager

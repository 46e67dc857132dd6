#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "global/account/AccountTest.h"
#include "utilities/account/AccountApiClient.h"
#include "utilities/account/DeviceSerial.h"

namespace Lumivane::GlobalManager::Testing {
namespace {

using namespace std::chrono_literals;
using Utilities::Account::AccountApiClient;
using Utilities::Account::ApiResult;
using Utilities::Account::DateTimeOffset;
using Utilities::Account::LoginResponse;
using Utilities::GamePrefs::SettingsPrefs;
using Reply = Tools::AccountServer::ScriptedReply;

// The session tests run on a fake clock that the test moves by hand.
class GlobalAccountTest : public AccountTest {
  protected:
    void SetUp() override {
        AccountTest::SetUp();
        now_ = std::chrono::time_point_cast<DateTimeOffset::Ticks>(std::chrono::system_clock::now());
        GlobalAccount::SetClockForTesting([this] { return now_; });
        GlobalAccount::AddSessionChanged([this] { ++events_; });
    }

    static std::string Setting(SettingsPrefs key) { return GlobalSettingsStore::Instance().GetString(key); }
    static void Store(const std::string& token, const std::string& expires_at) {
        GlobalSettingsStore::Instance().Set(SettingsPrefs::AccessToken, token);
        GlobalSettingsStore::Instance().Set(SettingsPrefs::AccessTokenExpiresAt, expires_at);
    }
    std::string In(std::chrono::seconds from_now) const {
        return DateTimeOffset(now_ + from_now, 60).ToRoundTripString();
    }

    ApiResult<LoginResponse> Login(const std::string& user, const std::string& password) {
        Engine::Task<ApiResult<LoginResponse>> task = GlobalAccount::LoginAsync(user, password, {});
        return Await(task);
    }

    DateTimeOffset::UtcTime now_;
    int events_ = 0;
};

// A stored session ten seconds from expiry is restored with one event and ended by the watchdog
// once the clock passes the expiry: settings emptied and a second event.
TEST_F(GlobalAccountTest, WatchdogEndsARestoredSessionAtItsExpiry) {
    AccountApiClient::SetBaseUrl("");  // The background check answers -2 at once and keeps the session.
    GlobalAccount::SetWatchdogMaxWait(0ms);
    Store("stored-token", In(10s));
    GlobalAccount::RestoreSession();
    EXPECT_TRUE(GlobalAccount::IsSignedIn());
    EXPECT_EQ(GlobalAccount::AccessToken(), "stored-token");
    EXPECT_EQ(events_, 1);

    now_ += 9s;
    scheduler_.Run(Engine::PlayerLoopTiming::Update);
    scheduler_.Run(Engine::PlayerLoopTiming::Update);
    EXPECT_TRUE(GlobalAccount::IsSignedIn());
    EXPECT_EQ(events_, 1);

    now_ += 1s;
    EXPECT_FALSE(GlobalAccount::IsSignedIn());  // Turns false before the watchdog looks.
    scheduler_.Run(Engine::PlayerLoopTiming::Update);
    EXPECT_FALSE(GlobalAccount::AccessToken());
    EXPECT_EQ(Setting(SettingsPrefs::AccessToken), "");
    EXPECT_EQ(Setting(SettingsPrefs::AccessTokenExpiresAt), "");
    EXPECT_EQ(events_, 2);
}

// A stored session that cannot be used is cleared at start without an event; no stored token
// changes nothing.
TEST_F(GlobalAccountTest, UnusableStoredSessionsAreClearedAtStart) {
    const struct {
        const char* name;
        std::string token;
        std::string expires_at;
    } cases[] = {
        {"not a date", "stored-token", "tomorrow"},
        {"expired", "stored-token", "2020-01-01T00:00:00.0000000+00:00"},
        {"no offset", "stored-token", "2099-01-01T00:00:00"},
        {"no token", "", "2099-01-01T00:00:00.0000000+00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.token, c.expires_at);
        GlobalAccount::RestoreSession();
        EXPECT_FALSE(GlobalAccount::IsSignedIn());
        EXPECT_EQ(events_, 0);
        EXPECT_EQ(Setting(SettingsPrefs::AccessToken), "");
        EXPECT_EQ(Setting(SettingsPrefs::AccessTokenExpiresAt), c.token.empty() ? c.expires_at : "");
    }
}

// The background check of a restored session ends it on exactly the codes that void a session;
// any other answer, no service at all included, keeps the player signed in.
TEST_F(GlobalAccountTest, BackgroundCheckEndsTheSessionOnlyOnVoidingCodes) {
    const struct {
        int code;
        bool ends;
    } cases[] = {
        {40100, true},  {40102, true},  {40103, true},  {40300, true},  {40301, true},
        {40101, false}, {40303, false}, {50000, false}, {12345, false}, {0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Engine::Log::ScopedCapture log;
        events_ = 0;
        const std::string envelope = c.code == 0
                                         ? R"({"code":0,"data":{"id":1,"username":"alice"}})"
                                         : R"({"code":)" + std::to_string(c.code) + R"(,"message":"m"})";
        server_.ScriptReply(Reply{c.code == 0 ? 200 : 401, envelope, 0ms});
        Store("stored-token", In(3600s));
        GlobalAccount::RestoreSession();
        ASSERT_TRUE(PumpUntil([] { return GlobalAccount::LastSessionCheck().has_value(); }));
        EXPECT_EQ(GlobalAccount::LastSessionCheck()->Code, c.code);
        EXPECT_EQ(GlobalAccount::IsSignedIn(), !c.ends);
        EXPECT_EQ(events_, c.ends ? 2 : 1);
        EXPECT_EQ(Setting(SettingsPrefs::AccessToken), c.ends ? "" : "stored-token");
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "The stored login session was rejected: "), c.ends);
        GlobalAccount::SignOut();
    }
    Engine::Log::ScopedCapture log;
    server_.ScriptReply(Reply{401, R"({"code":40102,"message":"Revoked elsewhere."})", 0ms});
    Store("stored-token", In(3600s));
    GlobalAccount::RestoreSession();
    ASSERT_TRUE(PumpUntil([] { return GlobalAccount::LastSessionCheck().has_value(); }));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "The stored login session was rejected: SessionRevoked Revoked elsewhere."));
}

// Without a reachable service the stored, unexpired session stays signed in.
TEST_F(GlobalAccountTest, OfflineStartKeepsTheStoredSession) {
    server_.Stop();
    Store("stored-token", In(3600s));
    GlobalAccount::RestoreSession();
    ASSERT_TRUE(PumpUntil([] { return GlobalAccount::LastSessionCheck().has_value(); }));
    EXPECT_EQ(GlobalAccount::LastSessionCheck()->Code, -1);
    EXPECT_TRUE(GlobalAccount::IsSignedIn());
    EXPECT_EQ(Setting(SettingsPrefs::AccessToken), "stored-token");
}

// A login stores the token and the expiry in round-trip form and starts the session; a new login
// replaces it.
TEST_F(GlobalAccountTest, LoginStoresAndStartsTheSession) {
    const ApiResult<LoginResponse> first = Login("alice", kPassword);
    ASSERT_TRUE(first.IsSuccess()) << first.Message.value_or("");
    EXPECT_TRUE(GlobalAccount::IsSignedIn());
    EXPECT_EQ(GlobalAccount::AccessToken(), first.Data->AccessToken);
    EXPECT_EQ(Setting(SettingsPrefs::AccessToken), first.Data->AccessToken);
    EXPECT_EQ(Setting(SettingsPrefs::AccessTokenExpiresAt), first.Data->ExpiresAt->ToRoundTripString());
    EXPECT_EQ(DateTimeOffset::TryParse(Setting(SettingsPrefs::AccessTokenExpiresAt)), first.Data->ExpiresAt);
    EXPECT_EQ(events_, 1);

    const ApiResult<LoginResponse> second = Login("alice", kPassword);
    ASSERT_TRUE(second.IsSuccess());
    EXPECT_EQ(GlobalAccount::AccessToken(), second.Data->AccessToken);
    EXPECT_EQ(events_, 2);
    GlobalAccount::SignOut();
    EXPECT_FALSE(GlobalAccount::IsSignedIn());
    EXPECT_EQ(events_, 3);
    GlobalAccount::SignOut();
    EXPECT_EQ(events_, 3);
}

// A refused login, and a "success" that carries no usable session, leave the current session and
// the stored one exactly as they were.
TEST_F(GlobalAccountTest, FailedLoginKeepsTheOldSession) {
    ASSERT_TRUE(Login("alice", kPassword).IsSuccess());
    const std::string token = *GlobalAccount::AccessToken();
    const std::string stored_expiry = Setting(SettingsPrefs::AccessTokenExpiresAt);
    const std::string past = DateTimeOffset(now_ - 1s, 0).ToRoundTripString();
    const struct {
        const char* name;
        std::optional<Reply> reply;
        std::string password;
        int code;
        std::string message;
    } cases[] = {
        {"wrong password", std::nullopt, "wrong", 40101, "Wrong user name or password."},
        {"no data", Reply{200, R"({"code":0,"message":"ok"})", 0ms}, kPassword, -1,
         "The login reply carries no session."},
        {"empty token",
         Reply{200, R"({"code":0,"data":{"accessToken":"","expiresAt":"2099-01-01T00:00:00+00:00"}})", 0ms},
         kPassword, -1, "The login reply carries no access token."},
        {"no expiry", Reply{200, R"({"code":0,"data":{"accessToken":"t"}})", 0ms}, kPassword, -1,
         "The login reply's token expiry is missing or already past."},
        {"past expiry",
         Reply{200, R"({"code":0,"data":{"accessToken":"t","expiresAt":")" + past + R"("}})", 0ms}, kPassword,
         -1, "The login reply's token expiry is missing or already past."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            server_.ScriptReply(*c.reply);
        const ApiResult<LoginResponse> result = Login("alice", c.password);
        EXPECT_EQ(result.Code, c.code);
        EXPECT_EQ(result.Message, c.message);
        EXPECT_TRUE(GlobalAccount::IsSignedIn());
        EXPECT_EQ(GlobalAccount::AccessToken(), token);
        EXPECT_EQ(Setting(SettingsPrefs::AccessToken), token);
        EXPECT_EQ(Setting(SettingsPrefs::AccessTokenExpiresAt), stored_expiry);
        EXPECT_EQ(events_, 1);
    }
}

// A login whose session cannot be stored is a failed login and the old session stays in force.
TEST_F(GlobalAccountTest, LoginThatCannotBeStoredKeepsTheOldSession) {
    ASSERT_TRUE(Login("alice", kPassword).IsSuccess());
    const std::string token = *GlobalAccount::AccessToken();
    GlobalDatabase::Instance().Dispose();
    Engine::Log::ScopedCapture log;
    const ApiResult<LoginResponse> result = Login("alice", kPassword);
    EXPECT_EQ(result.Code, -1);
    ASSERT_TRUE(result.Message);
    EXPECT_EQ(result.Message->rfind("The login could not be completed: ", 0), 0u) << *result.Message;
    EXPECT_TRUE(GlobalAccount::IsSignedIn());
    EXPECT_EQ(GlobalAccount::AccessToken(), token);
    EXPECT_EQ(GlobalSettingsStore::Instance().GetString(SettingsPrefs::AccessToken), token);
    EXPECT_EQ(events_, 1);
}

// Nothing logged over logins, profile checks and refusals names the password or a token.
TEST_F(GlobalAccountTest, LogNeverContainsThePasswordOrTheToken) {
    Engine::Log::ScopedCapture log;
    const ApiResult<LoginResponse> login = Login("alice", kPassword);
    ASSERT_TRUE(login.IsSuccess());
    const std::string token = login.Data->AccessToken;
    EXPECT_EQ(Login("alice", "wrong " + std::string(kPassword)).Code, 40101);
    GlobalAccount::ResetStatics();
    GlobalAccount::RestoreSession();
    ASSERT_TRUE(PumpUntil([] { return GlobalAccount::LastSessionCheck().has_value(); }));
    EXPECT_TRUE(GlobalAccount::LastSessionCheck()->IsSuccess());
    server_.ScriptReply(Reply{401, R"({"code":40100,"message":"expired"})", 0ms});
    GlobalAccount::ResetStatics();
    GlobalAccount::RestoreSession();
    ASSERT_TRUE(PumpUntil([] { return GlobalAccount::LastSessionCheck().has_value(); }));
    // Only the last request times out: a short time-out on the others fails them on a loaded machine.
    AccountApiClient::SetTimeoutForTesting(500ms);
    server_.ScriptReply(Reply{200, R"({"code":0})", 2s});
    EXPECT_EQ(Login("alice", kPassword).Code, -1);
    ASSERT_FALSE(log.Entries().empty());
    for (const Engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find(kPassword), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace Lumivane::GlobalManager::Testing

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "global/account/AccountTest.h"
#include "support/UnusedLoopbackPort.h"
#include "utilities/account/AccountApiClient.h"
#include "utilities/account/DeviceSerial.h"

namespace Lumivane::GlobalManager::Testing {
namespace {

using namespace std::chrono_literals;
using Lumivane::Testing::UnusedLoopbackPort;
using Utilities::Account::AccountApiClient;
using Utilities::Account::ApiResult;
using Utilities::Account::DeviceSerial;
using Utilities::Account::LoginResponse;
using Utilities::Account::UserProfile;
using Reply = Tools::AccountServer::ScriptedReply;

class AccountApiClientTest : public AccountTest {
  protected:
    ApiResult<LoginResponse> Login(const std::string& user, const std::string& password) {
        Engine::Task<ApiResult<LoginResponse>> task =
            AccountApiClient::Login(user, password, DeviceSerial::Value(kTestDeviceId), {});
        return Await(task);
    }
    ApiResult<UserProfile> Profile(const std::string& token, const std::string& serial) {
        Engine::Task<ApiResult<UserProfile>> task = AccountApiClient::GetProfile(token, serial, {});
        return Await(task);
    }
};

// The serial is the platform name and the database's device identifier.
TEST_F(AccountApiClientTest, DeviceSerialIsPlatformAndDeviceIdentifier) {
    EXPECT_EQ(DeviceSerial::Value(kTestDeviceId), "linux-" + std::string(kTestDeviceId));
}

// A login sends Accept and its JSON body's type but no token headers; the profile call sends
// Accept, Authorization and X-Device-Serial but no body type. Trailing slashes of the base address
// never double the one before "api".
TEST_F(AccountApiClientTest, RequestsCarryExactlyTheirHeaders) {
    AccountApiClient::SetBaseUrl(ServerUrl() + "//");
    const ApiResult<LoginResponse> login = Login("alice", kPassword);
    ASSERT_TRUE(login.IsSuccess()) << login.Message.value_or("");
    std::optional<Tools::AccountServer::SeenRequest> seen = server_.LastRequest();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->method, "POST");
    EXPECT_EQ(seen->path, "/api/auth/login");
    EXPECT_EQ(seen->headers["Accept"], "application/json");
    EXPECT_EQ(seen->headers["Content-Type"], "application/json");
    EXPECT_FALSE(seen->headers.contains("Authorization"));
    EXPECT_FALSE(seen->headers.contains("X-Device-Serial"));
    const nlohmann::json body = nlohmann::json::parse(seen->body);
    EXPECT_EQ(body, (nlohmann::json{{"username", "alice"},
                                    {"password", kPassword},
                                    {"deviceSerial", DeviceSerial::Value(kTestDeviceId)}}));

    const std::string token = login.Data->AccessToken;
    const ApiResult<UserProfile> profile = Profile(token, DeviceSerial::Value(kTestDeviceId));
    ASSERT_TRUE(profile.IsSuccess());
    seen = server_.LastRequest();
    EXPECT_EQ(seen->method, "GET");
    EXPECT_EQ(seen->path, "/api/users/me");
    EXPECT_EQ(seen->headers["Accept"], "application/json");
    EXPECT_EQ(seen->headers["Authorization"], "Bearer " + token);
    EXPECT_EQ(seen->headers["X-Device-Serial"], DeviceSerial::Value(kTestDeviceId));
    EXPECT_FALSE(seen->headers.contains("Content-Type"));
    EXPECT_TRUE(seen->body.empty());
}

// Only https, or plain http to this machine, counts as a service address; anything else answers
// -2 without a request, saying why the address is refused (blank: not configured).
TEST_F(AccountApiClientTest, OnlySafeBaseAddressesAreUsed) {
    const struct {
        std::string url;
        const char* refusal;  // Null: usable.
    } cases[] = {
        {"", "Server base URL is not configured."},
        {"   ", "Server base URL is not configured."},
        {"https://accounts.example.com", nullptr},
        {"HTTPS://accounts.example.com/", nullptr},
        {"http://accounts.example.com", "plain http may only reach this machine"},
        {"http://localhost:8080", nullptr},
        {"http://127.4.5.6:1/", nullptr},
        {"http://[::1]:8080", nullptr},
        {"http://128.0.0.1", "plain http may only reach this machine"},
        {"http://10.0.0.1", "plain http may only reach this machine"},
        {"http://127.0.0.1@accounts.example.com", "it names a user before the host"},
        {"http://localhost@other.host/", "it names a user before the host"},
        {"http://127.0.0.1.example.com", "plain http may only reach this machine"},
        {"ftp://127.0.0.1", "it must be https://, or http:// to this machine"},
        {"127.0.0.1:8080", "it must be https://, or http:// to this machine"},
        {"https://", "it names no host"},
        {"https://accounts.example.com/\r\nX: 1", "it holds white space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        AccountApiClient::SetBaseUrl(c.url);
        EXPECT_EQ(AccountApiClient::UsableBaseUrl().has_value(), c.refusal == nullptr);
        if (c.refusal == nullptr)
            continue;
        const ApiResult<LoginResponse> result = Login("alice", kPassword);
        EXPECT_EQ(result.Code, -2);
        ASSERT_TRUE(result.Message);
        EXPECT_NE(result.Message->find(c.refusal), std::string::npos) << *result.Message;
        EXPECT_FALSE(result.Data);
    }
    EXPECT_FALSE(server_.LastRequest());
}

// A token outside a bearer token's characters or length is a malformed reply, and one handed to a
// call is never sent: a CR LF in it would add headers. An empty password asks nothing.
TEST_F(AccountApiClientTest, BadTokensAndEmptyPasswordsSendNothing) {
    const std::string token_reply = R"({"code":0,"data":{"accessToken":)";
    for (const std::string& token :
         {std::string("t-1\r\nX-Evil: 1"), std::string("a b"),
          std::string(AccountApiClient::kMaxTokenBytes + 1, 'a'), std::string("==")}) {
        SCOPED_TRACE(token.substr(0, 20));
        server_.ScriptReply(Reply{200, token_reply + nlohmann::json(token).dump() + "}}", 0ms});
        const ApiResult<LoginResponse> login = Login("alice", kPassword);
        EXPECT_EQ(login.Code, -1);
        EXPECT_FALSE(login.Data);
        ASSERT_TRUE(login.Message);
        EXPECT_NE(login.Message->find("not a bearer token"), std::string::npos) << *login.Message;
    }
    EXPECT_TRUE(AccountApiClient::IsBearerToken("aZ09-._~+/=="));
    EXPECT_TRUE(AccountApiClient::IsBearerToken(std::string(AccountApiClient::kMaxTokenBytes, 'a')));

    const auto requests_before = server_.LastRequest();
    const ApiResult<UserProfile> profile = Profile("t-1\r\nX-Evil: 1", DeviceSerial::Value(kTestDeviceId));
    EXPECT_EQ(profile.Code, -1);
    const ApiResult<LoginResponse> empty = Login("alice", "");
    EXPECT_EQ(empty.Code, 40000);
    EXPECT_EQ(empty.Message, "The password is empty.");
    const auto requests_after = server_.LastRequest();
    ASSERT_TRUE(requests_after);
    EXPECT_EQ(requests_after->path, requests_before->path);
    EXPECT_EQ(requests_after->body, requests_before->body);
}

// Each kind of reply, and each way of getting none, as the code and message the caller sees.
TEST_F(AccountApiClientTest, RepliesBecomeCodesAndMessages) {
    struct Case {
        const char* name;
        std::optional<Reply> reply;  // None: the service answers for itself.
        std::string url_override;
        std::string password;
        int code;
        std::optional<std::string> message;  // Compared as a prefix.
        bool has_data;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort());
    const std::string data =
        R"({"CODE":0,"Message":"ok","DATA":{"AccessToken":"t-1","tokentype":"Bearer","expiresIn":60,)"
        R"("EXPIRESAT":"2030-01-01T02:00:00+02:00","user":{"ID":7,"Username":"x","status":"active"}}})";
    const Case cases[] = {
        {"refused port", std::nullopt, refused, kPassword, -1, "Failed to connect", false},
        {"time-out", Reply{200, R"({"code":0})", 3s}, "", kPassword, -1, "Operation timed out", false},
        {"empty body", Reply{200, "", 0ms}, "", kPassword, -1, std::nullopt, false},
        {"null", Reply{200, "null", 0ms}, "", kPassword, -1, "HTTP 200: empty response", false},
        {"HTML error page", Reply{500, "<html><body>Bad gateway</body></html>", 0ms}, "", kPassword, -1,
         "HTTP 500: ", false},
        {"empty object", Reply{200, "{}", 0ms}, "", kPassword, -1, "HTTP 200: The reply has no integer",
         false},
        {"code as text", Reply{200, R"({"code":"0"})", 0ms}, "", kPassword, -1, "HTTP 200: ", false},
        {"unknown code", Reply{418, R"({"code":12345,"message":"odd"})", 0ms}, "", kPassword, 12345, "odd",
         false},
        {"service refusal", std::nullopt, "", "wrong", 40101, "Wrong user name or password.", false},
        {"success without data", Reply{200, R"({"code":0,"message":"ok","data":null})", 0ms}, "", kPassword,
         0, "ok", false},
        {"code with data", Reply{200, data, 0ms}, "", kPassword, 0, "ok", true},
        {"data of the wrong shape", Reply{200, R"({"code":0,"data":{"expiresIn":"soon"}})", 0ms}, "",
         kPassword, -1, "HTTP 200: ", false},
        {"expiry without offset", Reply{200, R"({"code":0,"data":{"expiresAt":"2030-01-01T00:00:00"}})", 0ms},
         "", kPassword, -1, "HTTP 200: ", false},
        {"redirect", Reply{302, "", 0ms}, "", kPassword, -1,
         "HTTP 302: the reply is a redirect, and redirects are refused", false},
        {"redirect with a body", Reply{307, R"({"code":0})", 0ms}, "", kPassword, -1,
         "HTTP 307: the reply is a redirect", false},
        {"oversized body",
         Reply{200, R"({"code":0,"message":")" + std::string(100 * 1024, 'x') + R"("})", 0ms}, "", kPassword,
         -1, "The reply is larger than", false},
    };
    // Long enough for every answered row on a loaded machine, short of the time-out row's 3 s delay.
    AccountApiClient::SetTimeoutForTesting(2s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccountApiClient::SetBaseUrl(c.url_override.empty() ? ServerUrl() : c.url_override);
        if (c.reply)
            server_.ScriptReply(*c.reply);
        const ApiResult<LoginResponse> result = Login("alice", c.password);
        EXPECT_EQ(result.Code, c.code);
        EXPECT_EQ(result.IsSuccess(), c.code == 0);
        EXPECT_EQ(result.Data.has_value(), c.has_data);
        if (c.message) {
            ASSERT_TRUE(result.Message);
            EXPECT_EQ(result.Message->rfind(*c.message, 0), 0u) << *result.Message;
        } else {
            EXPECT_FALSE(result.Message);
        }
    }
}

// Keys are matched without regard to case and the expiry keeps the offset it was written with.
TEST_F(AccountApiClientTest, ReadsLoginDataWithItsOffset) {
    server_.ScriptReply(Reply{200,
                              R"({"code":0,"message":"ok","data":{"ACCESSTOKEN":"t-1","TokenType":"Bearer",)"
                              R"("expiresin":60,"expiresAt":"2030-01-01T02:00:00.5+02:00",)"
                              R"("User":{"id":7,"USERNAME":"x","Status":"active"}}})",
                              0ms});
    const ApiResult<LoginResponse> result = Login("alice", kPassword);
    ASSERT_TRUE(result.Data);
    EXPECT_EQ(result.Data->AccessToken, "t-1");
    EXPECT_EQ(result.Data->TokenType, "Bearer");
    EXPECT_EQ(result.Data->ExpiresIn, 60);
    ASSERT_TRUE(result.Data->ExpiresAt);
    EXPECT_EQ(result.Data->ExpiresAt->OffsetMinutes(), 120);
    EXPECT_EQ(result.Data->ExpiresAt->ToRoundTripString(), "2030-01-01T02:00:00.5000000+02:00");
    EXPECT_EQ(result.Data->User.Id, 7);
    EXPECT_EQ(result.Data->User.Username, "x");
    EXPECT_EQ(result.Data->User.Status, "active");
}

// The local service checks the token's device and the account's status.
TEST_F(AccountApiClientTest, ProfileAnswersFollowTheTokenAndTheAccount) {
    const ApiResult<LoginResponse> login = Login("alice", kPassword);
    ASSERT_TRUE(login.Data);
    const std::string token = login.Data->AccessToken;
    EXPECT_EQ(Profile(token, DeviceSerial::Value(kTestDeviceId)).Data->Username, "alice");
    EXPECT_EQ(Profile(token, "linux-other").Code, 40103);
    EXPECT_EQ(Profile("not-a-token", DeviceSerial::Value(kTestDeviceId)).Code, 40100);
    EXPECT_EQ(Login("carol", kPassword).Code, 40301);
    ASSERT_TRUE(Login("alice", kPassword).IsSuccess());
    EXPECT_EQ(Profile(token, DeviceSerial::Value(kTestDeviceId)).Code, 40102);
}

// Cancelling a login mid-request ends it with a cancellation and no result.
TEST_F(AccountApiClientTest, CancelledLoginEndsWithACancellation) {
    server_.ScriptReply(Reply{200, R"({"code":0})", 5s});
    Engine::CancellationTokenSource source;
    Engine::Task<ApiResult<LoginResponse>> task =
        AccountApiClient::Login("alice", kPassword, DeviceSerial::Value(kTestDeviceId), source.Token());
    ASSERT_TRUE(PumpUntil([&] { return server_.LastRequest().has_value(); }));
    ASSERT_FALSE(task.IsCompleted());
    source.Cancel();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.ResultForTesting(), Engine::OperationCanceledException);
}

}  // namespace
}  // namespace Lumivane::GlobalManager::Testing

// The login window against the local account service on loopback, with the bundled localisation
// table: presses and typing go through the event system as a player's would.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "global/account/GlobalAccount.h"
#include "prefabs/LoginWindow.h"
#include "prefabs/LoginWindowTemplate.h"
#include "prefabs/PrefabTest.h"
#include "tools/account_server/AccountServer.h"
#include "utilities/account/AccountApiClient.h"

namespace Lumivane::Prefabs {
namespace {

using namespace std::chrono_literals;
using GlobalManager::GlobalAccount;
using Utilities::Account::AccountApiClient;
using Utilities::I18N::I18NManager;
using Reply = Tools::AccountServer::ScriptedReply;

constexpr const char* kPassword = "s3cret pässword";

std::string Envelope(int code, const std::string& message) {
    return R"({"code":)" + std::to_string(code) + R"(,"message":")" + message + R"(","data":null})";
}

class LoginWindowTest : public Testing::PrefabTest {
  protected:
    void SetUp() override {
        PrefabTest::SetUp();
        std::ifstream bundled(LUMIVANE_CONTENT_DIR "/StreamingAssets/localization.csv");
        std::ostringstream text;
        text << bundled.rdbuf();
        table = text.str();
        server_.AddUser({"demo", kPassword, "active"});
        port_ = server_.Start(0);
        AccountApiClient::SetBaseUrl(ServerUrl());
        Engine::GameObject::Create("Event System").AddComponent<Engine::EventSystem>();
    }
    void TearDown() override {
        if (LoginWindow* window = Window())
            Engine::Object::DestroyImmediate(window->GetGameObject());
        GlobalAccount::ResetStatics();
        AccountApiClient::SetBaseUrl("");
        server_.Stop();
        PrefabTest::TearDown();
    }

    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    static LoginWindow* Window() { return Engine::Object::FindFirstObjectByType<LoginWindow>(true); }

    // Shows the window and waits until it takes input.
    LoginWindow& OpenWindow() {
        LoginWindow::Show();
        FramesUntil([] {
            const LoginWindow* window = Window();
            return window != nullptr && window->GetGameObject().ActiveInHierarchy() &&
                   window->Parts().canvasGroup->Interactable();
        });
        return *Window();
    }

    // Queues `count` presses on the element in one frame, through the event system.
    void Tap(const Engine::Component& target, int count = 1) {
        Engine::Canvas::UpdateCanvases({1920.0f, 1080.0f});
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(&target.GetTransform());
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f,
                                     (corners[0].y + corners[2].y) * 0.5f};
        for (int i = 0; i < count; ++i) {
            Engine::EventSystem::Current()->QueuePointer({1, centre, Engine::PointerPhase::Down});
            Engine::EventSystem::Current()->QueuePointer({1, centre, Engine::PointerPhase::Up});
        }
        Frames(1);
    }

    // Focuses the field by a tap and types the text.
    void Type(Engine::TextField& field, std::string_view text) {
        Tap(field);
        ASSERT_TRUE(field.IsFocused());
        field.InsertText(text);
    }

    void Submit(LoginWindow& window, std::string_view account, std::string_view password) {
        window.Parts().accountInput->SetText(account);
        window.Parts().passwordInput->SetText(password);
        Tap(*window.Parts().loginButton);
        FramesUntil([&window] { return !window.IsBusy(); });
    }

    static std::string Text(std::string_view key) { return I18NManager::Instance().GetText(key); }

    Tools::AccountServer server_{Tools::AccountServer::Options{std::chrono::seconds(3600), true}};
    int port_ = 0;
};

// Two Show calls before the template has loaded make one window, kept across scenes under the
// template's name, that fades in and only then takes input. Closing fades it out and hides it;
// Show while it fades out turns it back with its message kept, and Show on a hidden one clears it.
TEST_F(LoginWindowTest, OneWindowOpensClosesAndTurnsBack) {
    StartServices();
    LoginWindow::Show();
    LoginWindow::Show();
    FramesUntil([] { return Window() != nullptr; });
    LoginWindow* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Parts().canvasGroup->Interactable());
    LoginWindow& open = OpenWindow();
    EXPECT_EQ(&open, window);
    EXPECT_EQ(window->GetGameObject().Name(), "Login Canvas");
    EXPECT_EQ(window->GetGameObject().GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_FLOAT_EQ(window->Parts().canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(window->Parts().canvasGroup->BlocksRaycasts());

    Submit(*window, "   ", kPassword);
    const std::string empty = Text("login_window.message.empty");
    EXPECT_EQ(window->Parts().messageText->Text(), empty);
    Tap(*window->Parts().cancelButton);
    EXPECT_TRUE(window->IsClosing());
    EXPECT_EQ(window->Parts().passwordInput->Text(), "");
    Frames(3);
    LoginWindow::Show();
    Frames(1);
    EXPECT_FALSE(window->IsClosing());
    EXPECT_EQ(window->Parts().messageText->Text(), empty);
    FramesUntil([window] { return window->Parts().canvasGroup->Interactable(); });

    Tap(*window->Parts().cancelButton);
    FramesUntil([window] { return !window->GetGameObject().ActiveSelf(); });
    LoginWindow::Show();
    Frames(1);
    EXPECT_TRUE(window->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->Parts().messageText->Text(), "");
    EXPECT_EQ(Window(), window);
    EXPECT_EQ(server_.LoginRequestCount(), 0);
}

// Every code the window maps shows the text of its key in the error colour with the warning
// naming the code; the fields keep their text and the button is usable again.
TEST_F(LoginWindowTest, EveryRefusalShowsTheTextOfItsKey) {
    StartServices();
    LoginWindow& window = OpenWindow();
    const struct {
        int code;
        const char* key;
        const char* warning;
    } cases[] = {
        {-2, "login_window.error.not_configured", "Login failed: NotConfigured"},
        {-1, "login_window.error.network", "Login failed: NetworkError HTTP 500"},
        {40000, "login_window.error.invalid_input", "Login failed: ValidationFailed scripted"},
        {40101, "login_window.error.invalid_credentials", "Login failed: InvalidCredentials scripted"},
        {40301, "login_window.error.account_disabled", "Login failed: AccountDisabled scripted"},
        {40303, "login_window.error.device_rejected", "Login failed: NewDeviceRejected scripted"},
        {42900, "login_window.error.too_many_requests", "Login failed: TooManyRequests scripted"},
        {50000, "login_window.error.network", "Login failed: InternalError scripted"},
        {40100, "login_window.error.unknown", "Login failed: Unauthorized scripted"},
        {40900, "login_window.error.unknown", "Login failed: UsernameTaken scripted"},
        {31337, "login_window.error.unknown", "Login failed: 31337 scripted"},
    };
    for (const auto& [code, key, warning] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(LoginWindow::ErrorKeyFor(code), key);
        log_.Clear();
        AccountApiClient::SetBaseUrl(code == -2 ? "" : ServerUrl());
        if (code == -1)
            server_.ScriptReply({500, "<html>broken</html>", 0ms});
        else if (code != -2)
            server_.ScriptReply({400, Envelope(code, "scripted"), 0ms});
        Submit(window, " demo ", kPassword);
        EXPECT_EQ(window.Parts().messageText->Text(), Text(key));
        EXPECT_EQ(window.Parts().messageText->GetColor(), window.Parts().errorColor);
        EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, warning));
        EXPECT_EQ(window.Parts().accountInput->Text(), " demo ");
        EXPECT_EQ(window.Parts().passwordInput->Text(), kPassword);
        EXPECT_TRUE(window.Parts().loginButton->Interactable());
    }
    EXPECT_FALSE(GlobalAccount::IsSignedIn());
}

// A text key without a row in the table shows the key itself, with a warning naming the key in the
// window's context, and nothing else changes: the empty message sends nothing, the message while
// signing in still leads to one request, and a refusal's message falls back in the error colour
// with the window usable again.
TEST_F(LoginWindowTest, AKeyWithoutARowShowsTheKeyItself) {
    constexpr std::string_view kEmpty = "login_window.message.empty";
    constexpr std::string_view kLoggingIn = "login_window.message.logging_in";
    constexpr std::string_view kRefused = "login_window.error.invalid_credentials";
    for (const std::string_view key : {kEmpty, kLoggingIn, kRefused}) {
        const std::size_t row = table.find("\n" + std::string(key) + ",");
        ASSERT_NE(row, std::string::npos) << key;
        table.erase(row + 1, table.find('\n', row + 1) - row);
    }
    StartServices();
    LoginWindow& window = OpenWindow();
    const LoginWindow::Fields& parts = window.Parts();
    const Engine::Color normal = parts.messageText->GetColor();
    const auto warnings_in_window = [this](std::string_view key) {
        const std::string expected =
            "Login window text key is not in the localization table: " + std::string(key);
        int count = 0;
        for (const Engine::LogEntry& entry : log_.Entries())
            if (entry.level == Engine::LogLevel::Warning && entry.message == expected &&
                entry.context == "Login Canvas")
                ++count;
        return count;
    };

    Submit(window, "demo", "");
    EXPECT_EQ(parts.messageText->Text(), kEmpty);
    EXPECT_EQ(parts.messageText->GetColor(), parts.errorColor);
    EXPECT_EQ(warnings_in_window(kEmpty), 1);
    EXPECT_EQ(server_.LoginRequestCount(), 0);

    server_.ScriptReply({401, Envelope(40101, "wrong"), 100ms});
    parts.passwordInput->SetText(kPassword);
    Tap(*parts.loginButton);
    ASSERT_TRUE(window.IsBusy());
    EXPECT_EQ(parts.messageText->Text(), kLoggingIn);
    EXPECT_EQ(parts.messageText->GetColor(), normal);
    EXPECT_EQ(warnings_in_window(kLoggingIn), 1);
    FramesUntil([&window] { return !window.IsBusy(); });
    EXPECT_EQ(server_.LoginRequestCount(), 1);
    EXPECT_EQ(parts.messageText->Text(), kRefused);
    EXPECT_EQ(parts.messageText->GetColor(), parts.errorColor);
    EXPECT_EQ(warnings_in_window(kRefused), 1);
    EXPECT_TRUE(parts.loginButton->Interactable());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Exception, ""));

    // A key that has its row is still looked up.
    AccountApiClient::SetBaseUrl("");
    Submit(window, "demo", kPassword);
    EXPECT_EQ(parts.messageText->Text(), Text("login_window.error.not_configured"));
}

// A failure in the sign-in that is neither a refusal nor a cancellation (here a listener of the
// password field throws as the success empties it) is logged once, in the window's context, and
// shows the unknown-error text in the error colour; the window is not left busy, and the next
// press sends a request and closes it.
TEST_F(LoginWindowTest, AFailureOtherThanARefusalShowsTheUnknownError) {
    StartServices();
    LoginWindow& window = OpenWindow();
    const LoginWindow::Fields& parts = window.Parts();
    bool armed = true;
    const Engine::EventHandlerId listener =
        parts.passwordInput->OnValueChanged().Add([&armed](std::string_view value) {
            if (armed && value.empty()) {
                armed = false;
                throw std::runtime_error("The password mask went away.");
            }
        });

    Submit(window, "demo", kPassword);
    EXPECT_FALSE(armed);
    EXPECT_EQ(server_.LoginRequestCount(), 1);
    EXPECT_EQ(parts.messageText->Text(), Text("login_window.error.unknown"));
    EXPECT_EQ(parts.messageText->GetColor(), parts.errorColor);
    EXPECT_TRUE(parts.loginButton->Interactable());
    int exceptions = 0;
    for (const Engine::LogEntry& entry : log_.Entries()) {
        if (entry.level != Engine::LogLevel::Exception)
            continue;
        ++exceptions;
        EXPECT_EQ(entry.message, "The password mask went away.");
        EXPECT_EQ(entry.context, "Login Canvas");
    }
    EXPECT_EQ(exceptions, 1);

    Submit(window, "demo", kPassword);
    EXPECT_EQ(server_.LoginRequestCount(), 2);
    EXPECT_EQ(parts.messageText->Text(), "");
    EXPECT_EQ(parts.passwordInput->Text(), "");
    FramesUntil([&window] { return !window.GetGameObject().ActiveSelf(); });
    parts.passwordInput->OnValueChanged().Remove(listener);
}

// A double press in one frame sends one request, with the account name trimmed and the password as
// typed; while it runs the button is off and the message says so. Success signs in, empties the
// password and closes the window, and the password is never shown or logged.
TEST_F(LoginWindowTest, ADoublePressSendsOneRequestAndSuccessClearsThePassword) {
    StartServices();
    LoginWindow& window = OpenWindow();
    const LoginWindow::Fields& parts = window.Parts();
    Type(*parts.accountInput, "  demo ");
    Type(*parts.passwordInput, kPassword);
    const Engine::Label* password_label =
        parts.passwordInput->GetGameObject().GetComponentInChildren<Engine::Label>();
    ASSERT_NE(password_label, nullptr);
    EXPECT_EQ(password_label->Text(), "***************");

    server_.ScriptReply({401, Envelope(40101, "wrong"), 100ms});
    Tap(*parts.loginButton, 2);
    EXPECT_TRUE(window.IsBusy());
    EXPECT_FALSE(parts.loginButton->Interactable());
    EXPECT_EQ(parts.messageText->Text(), Text("login_window.message.logging_in"));
    FramesUntil([&window] { return !window.IsBusy(); });
    EXPECT_EQ(server_.LoginRequestCount(), 1);

    Tap(*parts.loginButton, 2);
    FramesUntil([&window] { return !window.IsBusy(); });
    EXPECT_EQ(server_.LoginRequestCount(), 2);
    const std::string body = server_.LastRequest()->body;
    EXPECT_NE(body.find(R"("username":"demo")"), std::string::npos) << body;
    EXPECT_TRUE(GlobalAccount::IsSignedIn());
    EXPECT_EQ(parts.passwordInput->Text(), "");
    EXPECT_EQ(password_label->Text(), "");
    EXPECT_EQ(parts.accountInput->Text(), "  demo ");
    EXPECT_EQ(parts.messageText->Text(), "");
    EXPECT_TRUE(window.IsClosing());
    FramesUntil([&window] { return !window.GetGameObject().ActiveSelf(); });
    for (const Engine::LogEntry& entry : log_.Entries())
        EXPECT_EQ(entry.message.find(kPassword), std::string::npos) << entry.message;
}

// Empty inputs send nothing: an account of blanks or an empty password shows the empty message in
// the error colour; a password of blanks is sent as typed.
TEST_F(LoginWindowTest, EmptyInputsSendNothing) {
    StartServices();
    LoginWindow& window = OpenWindow();
    for (const auto& [account, password] : {std::pair{" \t ", kPassword}, std::pair{"demo", ""}}) {
        Submit(window, account, password);
        EXPECT_EQ(window.Parts().messageText->Text(), Text("login_window.message.empty"));
        EXPECT_EQ(window.Parts().messageText->GetColor(), window.Parts().errorColor);
    }
    EXPECT_EQ(server_.LoginRequestCount(), 0);
    Submit(window, "demo", "   ");
    EXPECT_EQ(server_.LoginRequestCount(), 1);
    EXPECT_NE(server_.LastRequest()->body.find(R"("password":"   ")"), std::string::npos);
    EXPECT_EQ(window.Parts().messageText->Text(), Text("login_window.error.invalid_credentials"));
}

// Cancel during a request empties the password and hides the window while the request runs on; its
// refusal lands on the hidden window and is cleared at the next opening. Destroying the window
// during a request cancels it quietly.
TEST_F(LoginWindowTest, CancelAndDestructionDuringARequest) {
    StartServices();
    LoginWindow* window = &OpenWindow();
    server_.ScriptReply({401, Envelope(40101, "wrong"), 150ms});
    window->Parts().accountInput->SetText("demo");
    window->Parts().passwordInput->SetText(kPassword);
    Tap(*window->Parts().loginButton);
    ASSERT_TRUE(window->IsBusy());
    Tap(*window->Parts().cancelButton);
    EXPECT_EQ(window->Parts().passwordInput->Text(), "");
    FramesUntil([window] { return !window->IsBusy(); });
    EXPECT_FALSE(window->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->Parts().messageText->Text(), Text("login_window.error.invalid_credentials"));
    window = &OpenWindow();
    EXPECT_EQ(window->Parts().messageText->Text(), "");
    EXPECT_TRUE(window->Parts().loginButton->Interactable());

    log_.Clear();
    server_.ScriptReply({401, Envelope(40101, "wrong"), 150ms});
    window->Parts().passwordInput->SetText(kPassword);
    Tap(*window->Parts().loginButton);
    ASSERT_TRUE(window->IsBusy());
    Engine::Object::DestroyImmediate(window->GetGameObject());
    Frames(3);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Exception, ""));
}

// A main package without the template is an error and no window.
TEST_F(LoginWindowTest, AMissingTemplateIsAnError) {
    StartServices(true, false);
    LoginWindow::Show();
    FramesUntil([this] {
        return log_.Contains(Engine::LogLevel::Error,
                             "Login window could not be loaded: Prefabs_Login Canvas");
    });
    EXPECT_EQ(Window(), nullptr);
}

// A template whose root lacks the window is an error and its copy is destroyed; the next Show
// tries again.
TEST_F(LoginWindowTest, ATemplateWithoutTheWindowLeavesNoCopy) {
    Engine::TemplateRegistry::Register(
        std::string(LoginWindow::kTemplateLocation), []() -> Engine::GameObject& {
            return Engine::Canvas::CreateOverlay("Login Canvas", 0).GetGameObject();
        });
    StartServices();
    for (int attempt = 0; attempt < 2; ++attempt) {
        log_.Clear();
        LoginWindow::Show();
        FramesUntil([this] {
            return log_.Contains(Engine::LogLevel::Error,
                                 "Login window could not be loaded: Prefabs_Login Canvas");
        });
        Frames(1);
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            EXPECT_EQ(root->Name().find("Login Canvas"), std::string::npos) << root->Name();
    }
}

}  // namespace
}  // namespace Lumivane::Prefabs

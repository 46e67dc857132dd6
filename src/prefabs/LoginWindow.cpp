#include "prefabs/LoginWindow.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/FlagScope.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/tween/TweenRunner.h"
#include "global/account/GlobalAccount.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "utilities/account/ServerErrorCode.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Prefabs {
namespace {

using Utilities::Account::ServerErrorCode;

constexpr std::string_view kEmptyKey = "login_window.message.empty";
constexpr std::string_view kLoggingInKey = "login_window.message.logging_in";
constexpr std::string_view kUnknownErrorKey = "login_window.error.unknown";
// The name of the kept window, without the " (Clone)" of an instantiation.
constexpr std::string_view kWindowName = "Login Canvas";

// Made on the first Show and never released, so the window can be made again without a load.
std::unique_ptr<Utilities::Assets::AssetReference<Engine::ObjectTemplate>>& TemplateReference() {
    static std::unique_ptr<Utilities::Assets::AssetReference<Engine::ObjectTemplate>> reference;
    return reference;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void LoginWindow::Show() {
    ShowAsync({}).Forget();
}

Engine::Task<void> LoginWindow::ShowAsync(Engine::CancellationToken token) {
    if (LoginWindow* existing = Engine::Object::FindFirstObjectByType<LoginWindow>(true)) {
        existing->Open();
        co_return;
    }
    if (loading_)
        co_return;
    const Engine::FlagScope loading(loading_);
    try {
        auto& reference = TemplateReference();
        if (!reference)
            reference = std::make_unique<Utilities::Assets::AssetReference<Engine::ObjectTemplate>>(
                std::string(kTemplateLocation));
        const bool loaded =
            co_await reference->LoadAsync(GlobalManager::GlobalAssetPackages::Instance().MainPackage())
                .AttachCancellation(token);
        if (!loaded || reference->Asset() == nullptr) {
            Engine::Log::Error("Login window could not be loaded: " + std::string(kTemplateLocation));
            co_return;
        }
        Engine::GameObject& root = Engine::Object::Instantiate(*reference->Asset());
        LoginWindow* window = root.GetComponent<LoginWindow>();
        if (window == nullptr) {
            Engine::Object::Destroy(root);
            Engine::Log::Error("Login window could not be loaded: " + std::string(kTemplateLocation) +
                               " has no LoginWindow on its root");
            co_return;
        }
        root.SetName(kWindowName);
        Engine::Object::DontDestroyOnLoad(root);
        window->Open();
    } catch (const std::exception& error) {
        if (!Engine::IsCancellation(std::current_exception()))
            Engine::Log::Exception(error);
    }
}

void LoginWindow::ResetStatics() {
    loading_ = false;
    TemplateReference().reset();
}

void LoginWindow::Awake() {
    if (Engine::Button* login = fields_.loginButton.Get())
        login_click_ = login->OnClick().Add([this] { OnLoginClicked(); });
    if (Engine::Button* cancel = fields_.cancelButton.Get())
        cancel_click_ = cancel->OnClick().Add([this] { Close(); });
    if (Engine::Label* message = fields_.messageText.Get())
        normal_color_ = message->GetColor();
    // The field itself masks the password, so its label never holds what was typed.
    if (Engine::TextField* password = fields_.passwordInput.Get())
        password->SetContentType(Engine::TextField::ContentType::Password);
}

void LoginWindow::OnEnable() {
    ShowMessage({}, false);
    closing_ = false;
    FadeIn(true);
}

void LoginWindow::OnDisable() {
    StopFade();
}

void LoginWindow::OnDestroy() {
    StopFade();
    if (Engine::Button* login = fields_.loginButton.Get())
        login->OnClick().Remove(login_click_);
    if (Engine::Button* cancel = fields_.cancelButton.Get())
        cancel->OnClick().Remove(cancel_click_);
}

void LoginWindow::Open() {
    Engine::GameObject& object = GetGameObject();
    if (!object.ActiveSelf()) {
        object.SetActive(true);
        return;
    }
    if (closing_) {
        closing_ = false;
        FadeIn(false);
    }
}

void LoginWindow::Close() {
    closing_ = true;
    ClearPassword();
    const Engine::WeakHandle<Engine::GameObject> self = &GetGameObject();
    FadeTo(0.0f, [self] {
        if (Engine::GameObject* object = self.Get())
            object->SetActive(false);
    });
}

std::string_view LoginWindow::ErrorKeyFor(std::int32_t code) {
    switch (static_cast<ServerErrorCode>(code)) {
        case ServerErrorCode::NotConfigured:
            return "login_window.error.not_configured";
        case ServerErrorCode::NetworkError:
        // The service's own failure has no text of its own: to the player it is a failed request.
        case ServerErrorCode::InternalError:
            return "login_window.error.network";
        case ServerErrorCode::ValidationFailed:
            return "login_window.error.invalid_input";
        case ServerErrorCode::InvalidCredentials:
            return "login_window.error.invalid_credentials";
        case ServerErrorCode::AccountDisabled:
            return "login_window.error.account_disabled";
        case ServerErrorCode::NewDeviceRejected:
            return "login_window.error.device_rejected";
        case ServerErrorCode::TooManyRequests:
            return "login_window.error.too_many_requests";
        default:
            return kUnknownErrorKey;
    }
}

void LoginWindow::OnLoginClicked() {
    if (busy_)
        return;
    SubmitAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> LoginWindow::SubmitAsync(Engine::CancellationToken token) {
    Engine::TextField* account_input = fields_.accountInput.Get();
    Engine::TextField* password_input = fields_.passwordInput.Get();
    std::string account(TrimWhiteSpace(account_input != nullptr ? account_input->Text() : ""));
    std::string password = password_input != nullptr ? password_input->Text() : "";
    if (account.empty() || password.empty()) {
        ShowMessage(kEmptyKey, true);
        co_return;
    }

    // Busy and the button are restored however the request ends; the window may be gone by then,
    // so nothing below the await touches it without checking.
    const Engine::WeakHandle<LoginWindow> self = this;
    const Engine::WeakHandle<Engine::Button> login_button = fields_.loginButton;
    busy_ = true;
    if (Engine::Button* button = login_button.Get())
        button->SetInteractable(false);
    struct Restore {
        Engine::WeakHandle<LoginWindow> window;
        Engine::WeakHandle<Engine::Button> button;
        ~Restore() {
            if (LoginWindow* alive = window.Get())
                alive->busy_ = false;
            if (Engine::Button* alive = button.Get())
                alive->SetInteractable(true);
        }
    } const restore{self, login_button};
    ShowMessage(kLoggingInKey, false);

    try {
        GlobalManager::GlobalAccount::ApiResult<Utilities::Account::LoginResponse> result =
            co_await GlobalManager::GlobalAccount::LoginAsync(std::move(account), std::move(password), token);
        LoginWindow* window = self.Get();
        if (window == nullptr)
            co_return;
        if (result.IsSuccess()) {
            window->ShowMessage({}, false);
            window->Close();
            co_return;
        }
        Engine::Log::Warning(
            fmt::format("Login failed: {} {}", Utilities::Account::ServerErrorCodeName(result.Code),
                        result.Message.value_or("")),
            window);
        window->ShowMessage(ErrorKeyFor(result.Code), true);
    } catch (const std::exception& error) {
        if (Engine::IsCancellation(std::current_exception()))
            co_return;
        LoginWindow* window = self.Get();
        Engine::Log::Exception(error, window);
        if (window != nullptr)
            window->ShowMessage(kUnknownErrorKey, true);
    }
}

void LoginWindow::ShowMessage(std::string_view key, bool error) {
    Engine::Label* label = fields_.messageText.Get();
    if (label == nullptr)
        return;
    label->SetColor(error ? fields_.errorColor : normal_color_);
    if (key.empty()) {
        label->SetText("");
        return;
    }
    const Utilities::I18N::I18NManager& i18n = Utilities::I18N::I18NManager::Instance();
    if (Engine::Font* font = i18n.Font())
        label->SetFont(font);
    std::string text;
    if (!i18n.TryGetText(key, text)) {
        Engine::Log::Warning("Login window text key is not in the localization table: " + std::string(key),
                             this);
        text = key;
    }
    label->SetText(text);
}

void LoginWindow::FadeTo(float alpha, std::function<void()> then) {
    StopFade();
    Engine::CanvasGroup* group = fields_.canvasGroup.Get();
    if (group == nullptr) {
        then();
        return;
    }
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    const Engine::WeakHandle<Engine::CanvasGroup> weak_group = group;
    const Engine::WeakHandle<LoginWindow> self = this;
    fade_ = Engine::TweenRunner::Default().To(
        [weak_group] {
            Engine::CanvasGroup* target = weak_group.Get();
            return target != nullptr ? target->Alpha() : 0.0f;
        },
        [weak_group](float value) {
            if (Engine::CanvasGroup* target = weak_group.Get())
                target->SetAlpha(value);
        },
        alpha, fields_.transitionDuration);
    fade_.SetEase(Engine::Ease::InOutSine).SetUnscaled(true).OnComplete([self, then = std::move(then)] {
        if (LoginWindow* window = self.Get())
            window->fade_ = {};
        then();
    });
}

void LoginWindow::FadeIn(bool reset) {
    if (Engine::CanvasGroup* group = fields_.canvasGroup.Get(); group != nullptr && reset)
        group->SetAlpha(0.0f);
    const Engine::WeakHandle<Engine::CanvasGroup> weak_group = fields_.canvasGroup;
    FadeTo(1.0f, [weak_group] {
        if (Engine::CanvasGroup* group = weak_group.Get()) {
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
    });
}

void LoginWindow::StopFade() {
    fade_.Kill(false);
    fade_ = {};
}

void LoginWindow::ClearPassword() {
    if (Engine::TextField* password = fields_.passwordInput.Get())
        password->SetText("");
}

}  // namespace Lumivane::Prefabs

/*
 * Decides whether to show the changelog panel, and fetches its text and template when it does.
 * Start and the button both go through RunCheck into CheckAsync; only the first compares versions
 * before ShowChangelogAsync runs. ready_ and the button are off while a check waits and come back
 * on after success or a handled failure alike. The site address is shared by all instances, so it
 * must be set before Start for the opening check to use it.
 */
#include "scenes/start_scene/StartSceneNotice.h"

#include <array>
#include <charconv>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebUrl.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/initializer/GlobalInitializer.h"
#include "prefabs/UiSelectSound.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Scenes::StartScene {
namespace {

// A function-local static is built on first use, so the address can be set before a component
// exists and lasts across scenes.
std::string& Site() {
    static std::string site;
    return site;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The result is a view into the caller's text and is valid only as long as that text. Wholly blank
// text gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// major.minor[.build[.revision]], each a whole number from 0 to 2^31 - 1.
std::optional<std::array<int, 4>> ParseVersion(std::string_view text) {
    // Parts start at zero, so "1.2" reads as 1, 2, 0, 0.
    std::array<int, 4> parts{};
    std::size_t count = 0;
    while (true) {
        // Reached with four parts already read, this refuses a fifth, as in "1.2.3.4.5".
        if (count == parts.size())
            return std::nullopt;
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // from_chars accepts a minus sign, so the digit test is what refuses "-1". The empty test
        // catches "1..2" and a trailing dot.
        if (part.empty() || part.front() < '0' || part.front() > '9')
            return std::nullopt;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parts[count]);
        // The end check refuses leftovers such as "3b"; the error check refuses numbers too large
        // for int, such as 2147483648.
        if (error != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        ++count;
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2)
        return std::nullopt;
    return parts;
}

}  // namespace

void StartSceneNotice::SetSiteUrl(std::string url) {
    // Cleared first, so a refused address leaves no site instead of keeping the earlier one.
    Site().clear();
    if (url.empty())
        return;
    if (const std::optional<std::string> refusal = Engine::WebUrl::Refusal(url)) {
        Engine::Log::Warning("The web site address is not used: " + *refusal);
        return;
    }
    Site() = std::move(url);
}

const std::string& StartSceneNotice::SiteUrl() {
    return Site();
}

// "base/" and "/version" give "base/version". An empty base would give "/version", which RunCheck
// prevents by stopping when there is no site.
std::string StartSceneNotice::JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return std::string(base) + "/" + std::string(path);
}

bool StartSceneNotice::IsNewer(std::string_view remote, std::string_view local) {
    const auto remote_version = ParseVersion(Trim(remote));
    const auto local_version = ParseVersion(Trim(local));
    if (!remote_version || !local_version)
        return false;
    return *remote_version > *local_version;
}

std::string_view StartSceneNotice::LanguageCode(std::string_view language) {
    if (language == "mandarin")
        return "zh";
    if (language == "japanese")
        return "ja";
    return "en";
}

void StartSceneNotice::Awake() {
    if (Engine::Button* button = fields_.noticeButton.Get())
        click_ = button->OnClick().Add([this] { OnButtonClicked(); });
}

void StartSceneNotice::Start() {
    RunCheck(true);
}

// The click handler captures this, so it must be removed before the component goes. The panel is a
// separate instantiated object and is destroyed explicitly, and the template reference is released
// if one was made.
void StartSceneNotice::OnDestroy() {
    if (Engine::Button* button = fields_.noticeButton.Get())
        button->OnClick().Remove(click_);
    if (Prefabs::NoticePanel* panel = shown_.Get())
        Engine::Object::Destroy(panel->GetGameObject());
    if (template_)
        template_->Release();
}

void StartSceneNotice::OnButtonClicked() {
    // Ignores clicks while a check runs or a panel is still up, so two panels do not stack.
    if (!ready_ || shown_.Get() != nullptr)
        return;
    Prefabs::UiSelectSound::Play();
    RunCheck(false);
}

void StartSceneNotice::RunCheck(bool version_test) {
    // With no site there is nothing to wait for, so the tap to start is freed at once.
    if (SiteUrl().empty()) {
        ready_ = true;
        return;
    }
    CheckAsync(version_test, GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> StartSceneNotice::CheckAsync(bool version_test, Engine::CancellationToken token) {
    ready_ = false;
    SetButtonInteractable(false);
    try {
        co_await GlobalManager::GlobalInitializer::WaitUntilInitialized(token);
        bool show = true;
        if (version_test) {
            const std::optional<std::string> remote =
                co_await FetchAsync(JoinUrl(SiteUrl(), "version"), token);
            // A failed request yields no text and so counts as not newer.
            show = remote && IsNewer(*remote, Engine::Application::Version());
        }
        if (show)
            co_await ShowChangelogAsync(token);
    } catch (const Engine::OperationCanceledException&) {
    } catch (const std::exception& failure) {
        Engine::Log::Exception(failure);
    }
    // The component is gone when its destruction cancelled the check.
    if (token.IsCancellationRequested())
        co_return;
    ready_ = true;
    SetButtonInteractable(true);
}

Engine::Task<void> StartSceneNotice::ShowChangelogAsync(Engine::CancellationToken token) {
    const std::string_view code = LanguageCode(Utilities::I18N::I18NManager::Instance().Language());
    std::optional<std::string> text =
        co_await FetchAsync(JoinUrl(SiteUrl(), "changelog/" + std::string(code)), token);
    // The second request is skipped when English was already asked for, as it would repeat the
    // same address.
    if ((!text || Trim(*text).empty()) && code != "en")
        text = co_await FetchAsync(JoinUrl(SiteUrl(), "changelog/en"), token);
    if (!text || Trim(*text).empty())
        co_return;
    // The reference is kept in the member, so later openings reuse it and OnDestroy has one thing
    // to release.
    if (!template_)
        template_ = std::make_unique<Utilities::Assets::AssetReference<Engine::ObjectTemplate>>(
            std::string(kTemplateLocation));
    bool loaded = false;
    try {
        loaded = co_await template_->LoadAsync(GlobalManager::GlobalAssetPackages::Instance().MainPackage())
                     .AttachCancellation(token);
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& failure) {
        Engine::Log::Exception(failure);
    }
    // Stops a cancellation that came in while the load was finishing, before template_ is read or
    // a panel is created.
    token.ThrowIfCancellationRequested();
    if (!loaded || template_->Asset() == nullptr) {
        Engine::Log::Error("Notice panel could not be loaded: " + std::string(kTemplateLocation));
        co_return;
    }
    Engine::GameObject& root = Engine::Object::Instantiate(*template_->Asset());
    Prefabs::NoticePanel* panel = root.GetComponentInChildren<Prefabs::NoticePanel>(true);
    if (panel == nullptr) {
        // A template without its panel is content gone wrong: its copy must not linger on screen.
        Engine::Object::Destroy(root);
        Engine::Log::Error("Notice panel could not be loaded: " + std::string(kTemplateLocation) +
                           " has no NoticePanel");
        co_return;
    }
    shown_ = panel;
    panel->ShowText(*text);
}

Engine::Task<std::optional<std::string>> StartSceneNotice::FetchAsync(std::string url,
                                                                      Engine::CancellationToken token) {
    // A token cancelled earlier stops here, before a request is built.
    token.ThrowIfCancellationRequested();
    Engine::WebRequest request(Engine::WebMethod::Get, url);
    request.SetTimeout(kRequestTimeout);
    request.SetMaxReplyBytes(kMaxReplyBytes);
    request.SetHeader("Accept", "text/plain");
    const Engine::WebResponse response = co_await request.SendAsync(token);
    if (response.result != Engine::WebResult::Success) {
        Engine::Log::Warning("Notice request failed: " + url + ": " + response.error);
        co_return std::nullopt;
    }
    co_return response.text;
}

void StartSceneNotice::SetButtonInteractable(bool interactable) {
    if (Engine::Button* button = fields_.noticeButton.Get())
        button->SetInteractable(interactable);
}

}  // namespace Lumivane::Scenes::StartScene

/*
 * Serves a press by finding or building one panel and opening it, through two coroutines.
 * OnClicked starts OpenPanelAsync without waiting for it; that one disables the button, awaits
 * GetOrLoadPanelAsync, opens the panel it gets and enables the button again. The template, the
 * shared panel and the loading flag are static, so buttons in different scenes work on the same
 * state. No lock guards that state; it relies on the order of the checks between two suspension
 * points.
 */
#include "prefabs/settings/SettingButton.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/FlagScope.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/YieldAwaiter.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "prefabs/UiSelectSound.h"

void SettingButton::Awake() {
    button_ = GetComponent<Engine::Button>();
    if (Engine::Button* button = button_.Get())
        click_ = button->OnClick().Add([this] { OnClicked(); });
}

void SettingButton::OnDestroy() {
    if (Engine::Button* button = button_.Get())
        button->OnClick().Remove(click_);
}

void SettingButton::OnClicked() {
    Lumivane::Prefabs::UiSelectSound::Play();
    OpenPanelAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> SettingButton::OpenPanelAsync(Engine::CancellationToken token) {
    // The code after the await tests this copy instead of the member, since the component can be
    // destroyed during the load.
    const Engine::WeakHandle<Engine::Button> button = button_;
    if (button)
        button->SetInteractable(false);
    SettingsPanel* panel = nullptr;
    try {
        panel = co_await GetOrLoadPanelAsync(token);
    } catch (const Engine::OperationCanceledException&) {
        // The button is gone; the load it started has cleaned up after itself.
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, button.Get());
    }
    // A cancelled or failed load leaves panel null, so the member last_panel_ is not written after
    // a cancellation.
    if (panel != nullptr) {
        last_panel_ = panel;
        panel->Open();
    }
    if (button)
        button->SetInteractable(true);
}

Engine::Task<SettingButton::SettingsPanel*> SettingButton::GetOrLoadPanelAsync(
    Engine::CancellationToken token) {
    while (true) {
        if (SettingsPanel* shared = shared_panel_.Get())
            co_return shared;
        if (SettingsPanel* last = last_panel_.Get())
            co_return last;
        // A panel found this way is not put in shared_panel_; only one built below is.
        if (auto* found = Engine::Object::FindFirstObjectByType<SettingsPanel>(true))
            co_return found;
        // Nothing suspends between this check and the FlagScope below, so after a failed load the
        // first waiting button to get here takes over the loading and the others go on waiting.
        if (!loading_)
            break;
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
    }

    const Engine::FlagScope loading(loading_);
    if (!template_)
        template_ = std::make_unique<Lumivane::Utilities::Assets::AssetReference<Engine::ObjectTemplate>>(
            std::string(kTemplateLocation));
    bool loaded = false;
    try {
        loaded = co_await template_
                     ->LoadAsync(Lumivane::GlobalManager::GlobalAssetPackages::Instance().MainPackage())
                     .AttachCancellation(token);
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, this);
    }
    if (!loaded || template_->Asset() == nullptr) {
        Engine::Log::Error("Settings panel could not be loaded: " + std::string(kTemplateLocation), this);
        co_return nullptr;
    }
    Engine::GameObject& root = Engine::Object::Instantiate(*template_->Asset());
    SettingsPanel* panel = root.GetComponentInChildren<SettingsPanel>(true);
    if (panel == nullptr) {
        Engine::Log::Error("Settings panel template has no SettingsPanel: " + std::string(kTemplateLocation),
                           this);
        Engine::Object::Destroy(root);
        co_return nullptr;
    }
    shared_panel_ = panel;
    Engine::GameObject& object = panel->GetGameObject();
    object.SetName(kTemplateLocation);
    // The panel may sit below the root of its template, so it is the root that is kept across
    // scenes.
    Engine::Object::DontDestroyOnLoad(object.GetTransform().Root().GetGameObject());
    // Stays inactive until OpenPanelAsync calls Open, which activates the object again.
    object.SetActive(false);
    co_return panel;
}

void SettingButton::ResetStatics() {
    template_.reset();
    shared_panel_.Reset();
    loading_ = false;
}

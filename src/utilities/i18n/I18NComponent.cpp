#include "utilities/i18n/I18NComponent.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Utilities::I18N {

void I18NComponent::Awake() {
    label_ = GetGameObject().GetComponent<Engine::Label>();
    language_subscription_ = I18NManager::Instance().AddLanguageChanged([this] { OnLanguageChanged(); });
}

void I18NComponent::Start() {
    RefreshAsync(GetCancellationTokenOnDestroy()).Forget();
}

void I18NComponent::OnDestroy() {
    I18NManager::Instance().RemoveLanguageChanged(language_subscription_);
}

void I18NComponent::OnLanguageChanged() {
    RefreshAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> I18NComponent::RefreshAsync(Engine::CancellationToken token) {
    try {
        co_await Engine::WaitUntil([] { return I18NManager::Instance().IsReady(); }, token);
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    // The token fires when this component is destroyed, so it is checked before any member is
    // read; a label destroyed on its own reads as gone through its handle.
    if (token.IsCancellationRequested())
        co_return;
    Engine::Label* label = label_.Get();
    if (label == nullptr)
        co_return;
    const I18NManager& manager = I18NManager::Instance();
    if (Engine::Font* font = manager.Font())
        label->SetFont(font);
    if (key_.empty())
        co_return;
    std::string text;
    if (manager.TryGetText(key_, text))
        label->SetText(text);
    else
        Engine::Log::Warning("Missing localisation key '" + key_ + "'.", this);
}

}  // namespace Lumivane::Utilities::I18N

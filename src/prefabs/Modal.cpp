#include "prefabs/Modal.h"

#include <exception>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/base/FlagScope.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/tween/TweenRunner.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "prefabs/UiSelectSound.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Prefabs {
namespace {

using Utilities::I18N::I18NManager;

// Made on the first Show and kept, so later dialogs open without a load.
std::unique_ptr<Utilities::Assets::AssetReference<Engine::ObjectTemplate>>& TemplateReference() {
    static std::unique_ptr<Utilities::Assets::AssetReference<Engine::ObjectTemplate>> reference;
    return reference;
}

// Writes a literal text as it stands, or a key's translation. Localisation not ready: a literal
// is still written (in the label's own font), a key leaves the label alone. A key without a row
// shows the key itself, with a warning.
void WriteText(Engine::Label* label, const std::string& text, bool literal) {
    if (label == nullptr)
        return;
    const I18NManager& i18n = I18NManager::Instance();
    if (!i18n.IsReady()) {
        if (literal)
            label->SetText(text);
        return;
    }
    if (Engine::Font* font = i18n.Font())
        label->SetFont(font);
    if (literal) {
        label->SetText(text);
        return;
    }
    std::string translated;
    if (i18n.TryGetText(text, translated)) {
        label->SetText(translated);
        return;
    }
    Engine::Log::Warning("Modal text key is not in the localization table: " + text, label);
    label->SetText(text);
}

}  // namespace

Modal::Callback Modal::Callback::Bound(Engine::Object& owner, std::function<bool()> handler) {
    Callback callback(std::move(handler));
    callback.owner_ = &owner;
    callback.has_owner_ = true;
    return callback;
}

bool Modal::Callback::Invoke() const {
    if (!handler_ || (has_owner_ && !owner_.IsAlive()))
        return true;
    return handler_();
}

Engine::Task<void> Modal::Show(std::string title,
                               std::optional<std::string> message,
                               bool literal,
                               Callback on_confirm,
                               Callback on_cancel,
                               Engine::CancellationToken token) {
    if (reserved_ || open_.IsAlive()) {
        Engine::Log::Warning("A modal is already open; '" + title + "' is ignored.");
        co_return;
    }
    co_await Open(std::move(title), std::move(message), literal, std::move(on_confirm), std::move(on_cancel),
                  std::move(token));
}

Engine::Task<void> Modal::ShowTitle(std::string title_key,
                                    Callback on_confirm,
                                    Callback on_cancel,
                                    Engine::CancellationToken token) {
    return Show(std::move(title_key), std::nullopt, false, std::move(on_confirm), std::move(on_cancel),
                std::move(token));
}

Engine::Task<void> Modal::ShowKeys(std::string title_key,
                                   std::string message_key,
                                   Callback on_confirm,
                                   Callback on_cancel,
                                   Engine::CancellationToken token) {
    return Show(std::move(title_key), std::move(message_key), false, std::move(on_confirm),
                std::move(on_cancel), std::move(token));
}

Engine::Task<void> Modal::ShowLiteral(std::string title,
                                      std::string message,
                                      Callback on_confirm,
                                      Callback on_cancel,
                                      Engine::CancellationToken token) {
    return Show(std::move(title), std::move(message), true, std::move(on_confirm), std::move(on_cancel),
                std::move(token));
}

Engine::Task<void> Modal::Open(std::string title,
                               std::optional<std::string> message,
                               bool literal,
                               Callback on_confirm,
                               Callback on_cancel,
                               Engine::CancellationToken token) {
    Engine::WeakHandle<Modal> opened;
    {
        const Engine::FlagScope reservation(reserved_);
        auto& reference = TemplateReference();
        if (!reference)
            reference = std::make_unique<Utilities::Assets::AssetReference<Engine::ObjectTemplate>>(
                std::string(kTemplateLocation));
        bool loaded = false;
        try {
            loaded =
                co_await reference->LoadAsync(GlobalManager::GlobalAssetPackages::Instance().MainPackage())
                    .AttachCancellation(token);
        } catch (const Engine::OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
        }
        token.ThrowIfCancellationRequested();
        if (!loaded || reference->Asset() == nullptr) {
            Engine::Log::Error("Modal prefab could not be loaded: " + std::string(kTemplateLocation));
            co_return;
        }
        Engine::GameObject& root = Engine::Object::Instantiate(*reference->Asset());
        Modal* modal = root.GetComponentInChildren<Modal>(true);
        if (modal == nullptr) {
            Engine::Object::Destroy(root);
            Engine::Log::Error("Modal prefab could not be loaded: " + std::string(kTemplateLocation));
            co_return;
        }
        open_ = modal;
        opened = modal;
        modal->on_confirm_ = std::move(on_confirm);
        modal->on_cancel_ = std::move(on_cancel);
        modal->Fill(title, message, literal);
    }
    Modal* modal = opened.Get();
    if (modal == nullptr)
        co_return;
    co_await modal->destroyed_.GetTask().AttachCancellation(token);
}

void Modal::ResetStatics() {
    open_.Reset();
    reserved_ = false;
    TemplateReference().reset();
}

void Modal::Awake() {
    if (Engine::Button* confirm = fields_.confirmButton.Get())
        confirm_click_ = confirm->OnClick().Add([this] { OnPress(on_confirm_); });
    if (Engine::Button* cancel = fields_.cancelButton.Get())
        cancel_click_ = cancel->OnClick().Add([this] { OnPress(on_cancel_); });
}

void Modal::Fill(const std::string& title, const std::optional<std::string>& message, bool literal) {
    WriteText(fields_.titleText.Get(), title, literal);
    if (message)
        WriteText(fields_.messageText.Get(), *message, literal);
    else if (Engine::Label* label = fields_.messageText.Get())
        label->SetText("");
    WriteText(fields_.confirmLabel.Get(), fields_.confirmKey, false);
    WriteText(fields_.cancelLabel.Get(), fields_.cancelKey, false);
    if (Engine::Button* cancel = fields_.cancelButton.Get())
        cancel->GetGameObject().SetActive(on_cancel_.IsSet());
    Appear();
}

void Modal::Appear() {
    StopTransition();
    Engine::CanvasGroup* group = fields_.canvasGroup.Get();
    if (group != nullptr) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(false);
    }
    Engine::TweenRunner& runner = Engine::TweenRunner::Default();
    const Engine::WeakHandle<Engine::CanvasGroup> weak_group = fields_.canvasGroup;
    const Engine::WeakHandle<Engine::RectTransform> weak_window = fields_.window;
    const float start = fields_.popStartScale;
    transition_ = runner.Sequence();
    transition_.SetUnscaled(true);
    transition_.Append(runner
                           .FromTo(
                               [weak_group](float alpha) {
                                   if (Engine::CanvasGroup* target = weak_group.Get())
                                       target->SetAlpha(alpha);
                               },
                               0.0f, 1.0f, fields_.transitionDuration)
                           .SetEase(Engine::Ease::InOutSine));
    transition_.Join(runner
                         .FromTo(
                             [weak_window](Engine::Vector3 scale) {
                                 if (Engine::RectTransform* target = weak_window.Get())
                                     target->SetLocalScale(scale);
                             },
                             Engine::Vector3{start, start, 1.0f}, Engine::Vector3{1.0f, 1.0f, 1.0f},
                             fields_.transitionDuration)
                         .SetEase(Engine::Ease::OutBack));
    transition_.OnComplete([weak_group] {
        if (Engine::CanvasGroup* target = weak_group.Get())
            target->SetInteractable(true);
    });
}

void Modal::OnPress(const Callback& callback) {
    if (closing_)
        return;
    bool may_close = false;
    try {
        may_close = callback.Invoke();
    } catch (const std::exception& error) {
        // A failing handler keeps the dialog, so the player can try again or choose otherwise.
        Engine::Log::Exception(error, this);
    }
    if (!may_close)
        return;
    closing_ = true;
    UiSelectSound::Play();
    StopTransition();
    if (Engine::CanvasGroup* group = fields_.canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    Engine::TweenRunner& runner = Engine::TweenRunner::Default();
    const Engine::WeakHandle<Engine::CanvasGroup> weak_group = fields_.canvasGroup;
    const Engine::WeakHandle<Engine::RectTransform> weak_window = fields_.window;
    const float end = fields_.popStartScale;
    const Engine::WeakHandle<Engine::GameObject> self = &GetGameObject();
    transition_ = runner.Sequence();
    transition_.SetUnscaled(true);
    transition_.Append(runner
                           .To(
                               [weak_group] {
                                   Engine::CanvasGroup* target = weak_group.Get();
                                   return target != nullptr ? target->Alpha() : 0.0f;
                               },
                               [weak_group](float alpha) {
                                   if (Engine::CanvasGroup* target = weak_group.Get())
                                       target->SetAlpha(alpha);
                               },
                               0.0f, fields_.transitionDuration)
                           .SetEase(Engine::Ease::InOutSine));
    transition_.Join(runner
                         .To(
                             [weak_window] {
                                 Engine::RectTransform* target = weak_window.Get();
                                 return target != nullptr ? target->LocalScale() : Engine::Vector3{1, 1, 1};
                             },
                             [weak_window](Engine::Vector3 scale) {
                                 if (Engine::RectTransform* target = weak_window.Get())
                                     target->SetLocalScale(scale);
                             },
                             Engine::Vector3{end, end, 1.0f}, fields_.transitionDuration)
                         .SetEase(Engine::Ease::InSine));
    transition_.OnComplete([self] {
        if (Engine::GameObject* object = self.Get())
            Engine::Object::Destroy(*object);
    });
}

void Modal::StopTransition() {
    transition_.Kill(false);
    transition_ = {};
}

void Modal::OnDestroy() {
    StopTransition();
    if (Engine::Button* confirm = fields_.confirmButton.Get())
        confirm->OnClick().Remove(confirm_click_);
    if (Engine::Button* cancel = fields_.cancelButton.Get())
        cancel->OnClick().Remove(cancel_click_);
    on_confirm_ = {};
    on_cancel_ = {};
    if (open_.Get() == this)
        open_.Reset();
    destroyed_.TrySetResult();
}

}  // namespace Lumivane::Prefabs

#pragma once

// The one confirm/cancel dialog of the game: made on demand from the main package's template
// "Prefabs_Modal", one at a time, and awaitable until it is gone. Show reserves the one dialog
// slot before it loads the template, so a second Show meanwhile, or while a dialog is open, is
// refused with a warning and never calls its callbacks. A press runs its callback, which answers
// whether the dialog may close; closing plays the selection sound once and destroys the dialog
// after its fade. Fades run on unscaled time, so the dialog works while the game is paused.
//
// Callbacks bound to an owner hold it by weak handle: once the owner is gone its callback is
// never called and a press simply closes. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Lumivane::Prefabs {

class Modal final : public Engine::Component {
  public:
    static constexpr std::string_view kTemplateLocation = "Prefabs_Modal";

    // A press handler: true lets the dialog close. Empty means none was given (a missing cancel
    // handler hides the cancel button; a missing confirm handler always closes).
    class Callback {
      public:
        Callback() = default;
        // A handler that needs no owner (static code).
        Callback(std::function<bool()> handler) : handler_(std::move(handler)) {}
        // A handler that may touch owner; it runs only while owner lives.
        static Callback Bound(Engine::Object& owner, std::function<bool()> handler);

        bool IsSet() const { return static_cast<bool>(handler_); }
        // The handler's answer; true without a handler or once the owner is gone.
        bool Invoke() const;

      private:
        std::function<bool()> handler_;
        Engine::WeakHandle<Engine::Object> owner_;
        bool has_owner_ = false;
    };

    // Scene data of the template; every part may be missing.
    struct Fields {
        Engine::WeakHandle<Engine::CanvasGroup> canvasGroup;
        Engine::WeakHandle<Engine::RectTransform> window;
        Engine::WeakHandle<Engine::Label> titleText;
        Engine::WeakHandle<Engine::Label> messageText;
        Engine::WeakHandle<Engine::Label> confirmLabel;
        Engine::WeakHandle<Engine::Label> cancelLabel;
        Engine::WeakHandle<Engine::Button> confirmButton;
        Engine::WeakHandle<Engine::Button> cancelButton;
        float popStartScale = 0.9f;
        float transitionDuration = 0.25f;  // s
        std::string confirmKey = "modal.confirm";
        std::string cancelKey = "modal.cancel";
    };

    explicit Modal(Fields fields) : fields_(std::move(fields)) {}

    // Opens the dialog and completes when it is destroyed, whatever closed it; completes at once
    // when a dialog is open or being opened (warning) or the template cannot be loaded (error).
    // With literal false, title and message are localisation keys; a missing message leaves the
    // message empty. Cancellation before the dialog exists fails the task with
    // OperationCanceledException and leaves no dialog; cancellation while it is open ends the
    // wait and leaves the dialog to its buttons.
    static Engine::Task<void> Show(std::string title,
                                   std::optional<std::string> message,
                                   bool literal,
                                   Callback on_confirm,
                                   Callback on_cancel,
                                   Engine::CancellationToken token);
    static Engine::Task<void> ShowTitle(std::string title_key,
                                        Callback on_confirm,
                                        Callback on_cancel,
                                        Engine::CancellationToken token);
    static Engine::Task<void> ShowKeys(std::string title_key,
                                       std::string message_key,
                                       Callback on_confirm,
                                       Callback on_cancel,
                                       Engine::CancellationToken token);
    static Engine::Task<void> ShowLiteral(std::string title,
                                          std::string message,
                                          Callback on_confirm,
                                          Callback on_cancel,
                                          Engine::CancellationToken token);

    // The open dialog, or null.
    static Modal* Current() { return open_.Get(); }
    // Forgets the open dialog, the slot reservation and the template; the engine runs it at
    // subsystem registration.
    static void ResetStatics();

    bool IsClosing() const { return closing_; }
    const Fields& Parts() const { return fields_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static Engine::Task<void> Open(std::string title,
                                   std::optional<std::string> message,
                                   bool literal,
                                   Callback on_confirm,
                                   Callback on_cancel,
                                   Engine::CancellationToken token);
    void Fill(const std::string& title, const std::optional<std::string>& message, bool literal);
    void Appear();
    void OnPress(const Callback& callback);
    void StopTransition();

    Fields fields_;
    Callback on_confirm_;
    Callback on_cancel_;
    Engine::SequenceHandle transition_;
    bool closing_ = false;
    Engine::TaskCompletionSource<> destroyed_;
    Engine::EventHandlerId confirm_click_ = 0;
    Engine::EventHandlerId cancel_click_ = 0;

    static inline Engine::WeakHandle<Modal> open_;
    // Set from the start of a Show that may open a dialog until that dialog exists or the Show
    // gives up, so two Show calls can never both pass the open check.
    static inline bool reserved_ = false;
};

}  // namespace Lumivane::Prefabs

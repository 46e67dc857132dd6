#pragma once

// The sign-in window of the account service: an account name, a password, a login and a cancel
// button and one message line. There is one per run, made from the main package's template
// "Prefabs_Login Canvas" on the first Show, kept across scene changes and only hidden when closed.
// A login goes through GlobalAccount; success clears the password and closes the window, a refusal
// shows the text of the key its code maps to. It plays no sound and changes no scene.
//
// One request runs at a time: the busy state and the login button are set before anything else
// can run and restored on every way out of the request. The password field masks what is typed
// and is emptied whenever the window closes, so the password never outlives the attempt. Fades
// run on unscaled time; the window takes input only when fully shown. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"

namespace Lumivane::Prefabs {

class LoginWindow final : public Engine::Component {
  public:
    static constexpr std::string_view kTemplateLocation = "Prefabs_Login Canvas";

    // Scene data of the template; the window expects every part to be set.
    struct Fields {
        Engine::WeakHandle<Engine::CanvasGroup> canvasGroup;
        float transitionDuration = 0.2f;  // s
        Engine::WeakHandle<Engine::Button> loginButton;
        Engine::WeakHandle<Engine::Button> cancelButton;
        Engine::WeakHandle<Engine::TextField> accountInput;
        Engine::WeakHandle<Engine::TextField> passwordInput;
        Engine::WeakHandle<Engine::Label> messageText;
        Engine::Color errorColor{1.0f, 0.45f, 0.45f, 1.0f};
    };

    explicit LoginWindow(Fields fields) : fields_(std::move(fields)) {}

    // Opens the window, making it from its template on first use; returns at once. A Show while
    // the template loads is dropped (the load opens the window); a failed load is logged and the
    // next Show tries again.
    static void Show();
    // The flow behind Show, for callers that want to know when it has ended.
    static Engine::Task<void> ShowAsync(Engine::CancellationToken token);

    // Shows a hidden window (message cleared, fade from 0) or turns a closing one back (message
    // kept); an open window stays as it is.
    void Open();
    // Fades out and hides; the password is emptied, the account name kept. A running request
    // goes on.
    void Close();

    // The localisation key of the message for a refused login's code.
    static std::string_view ErrorKeyFor(std::int32_t code);

    bool IsBusy() const { return busy_; }
    bool IsClosing() const { return closing_; }
    const Fields& Parts() const { return fields_; }

    // Forgets the template and the load in progress; the engine runs it at subsystem
    // registration.
    static void ResetStatics();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnLoginClicked();
    Engine::Task<void> SubmitAsync(Engine::CancellationToken token);
    // An empty key empties the message.
    void ShowMessage(std::string_view key, bool error);
    void FadeTo(float alpha, std::function<void()> then);
    void FadeIn(bool reset);
    void StopFade();
    void ClearPassword();

    Fields fields_;
    Engine::Color normal_color_ = Engine::Color::White();
    Engine::TweenHandle fade_;
    bool closing_ = false;
    bool busy_ = false;
    Engine::EventHandlerId login_click_ = 0;
    Engine::EventHandlerId cancel_click_ = 0;

    // Set while a template load runs, so two Show calls make one window.
    static inline bool loading_ = false;
};

}  // namespace Lumivane::Prefabs

#include "prefabs/LoginWindowTemplate.h"

#include <string>

#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "prefabs/LoginWindow.h"
#include "utilities/i18n/I18NComponent.h"

namespace Lumivane::Prefabs {
namespace {

constexpr Engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kHint{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Engine::Color kMessage{0.85f, 0.88f, 0.95f, 1.0f};
constexpr Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Engine::Color kWindow{0.06f, 0.08f, 0.14f, 0.96f};
constexpr Engine::Color kFieldFace{1.0f, 1.0f, 1.0f, 0.1f};
constexpr Engine::Color kButtonFace{1.0f, 1.0f, 1.0f, 0.14f};
constexpr Engine::Vector2 kFieldSize{700.0f, 90.0f};
constexpr Engine::Vector2 kButtonSize{300.0f, 100.0f};

// A label whose text is the key's in the current language.
Engine::Label& KeyedText(std::string_view name,
                         Engine::Transform& parent,
                         Engine::Vector2 position,
                         Engine::Vector2 size,
                         float font_size,
                         std::string key,
                         Engine::Color color = kInk,
                         Engine::HorizontalAlignment alignment = Engine::HorizontalAlignment::Center) {
    Engine::Label& label =
        Engine::Label::CreateChild(name, parent, position, size, font_size, color, alignment);
    label.GetGameObject().AddComponent<Utilities::I18N::I18NComponent>().SetKey(std::move(key));
    return label;
}

Engine::TextField& Field(std::string_view name,
                         Engine::Transform& parent,
                         Engine::Vector2 position,
                         std::string placeholder_key) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(name, parent, position, kFieldSize);
    Engine::Graphic& face = rect.GetGameObject().AddComponent<Engine::Graphic>();
    face.SetColor(kFieldFace);
    const Engine::Vector2 inner{kFieldSize.x - 40.0f, kFieldSize.y};
    Engine::Label& text = Engine::Label::CreateChild(std::string(name) + " Text", rect, {0, 0}, inner, 40.0f,
                                                     kInk, Engine::HorizontalAlignment::Left);
    Engine::Label& placeholder =
        KeyedText(std::string(name) + " Placeholder", rect, {0, 0}, inner, 40.0f, std::move(placeholder_key),
                  kHint, Engine::HorizontalAlignment::Left);
    Engine::TextField& field = rect.GetGameObject().AddComponent<Engine::TextField>();
    field.SetTargetGraphic(&face);
    field.SetTextLabel(&text);
    field.SetPlaceholder(&placeholder);
    return field;
}

Engine::Button& MakeButton(std::string_view name,
                           Engine::Transform& parent,
                           Engine::Vector2 position,
                           std::string key) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(name, parent, position, kButtonSize);
    Engine::Graphic& face = rect.GetGameObject().AddComponent<Engine::Graphic>();
    face.SetColor(kButtonFace);
    KeyedText(std::string(name) + " Label", rect, {0, 0}, kButtonSize, 42.0f, std::move(key));
    Engine::Button& button = rect.GetGameObject().AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    return button;
}

}  // namespace

Engine::GameObject& LoginWindowTemplate::Build() {
    auto& canvas = Engine::Canvas::CreateOverlay("Login Canvas", kSortingOrder);
    Engine::GameObject& root_object = canvas.GetGameObject();
    auto& root = static_cast<Engine::RectTransform&>(root_object.GetTransform());

    LoginWindow::Fields fields;
    fields.canvasGroup = &root_object.AddComponent<Engine::CanvasGroup>();
    // The backdrop catches every pointer, so nothing behind the window can be pressed.
    Engine::RectTransform& backdrop =
        Engine::RectTransform::CreateChild("Login Backdrop", root, {0, 0}, {0, 0});
    backdrop.StretchToParent();
    backdrop.GetGameObject().AddComponent<Engine::Graphic>().SetColor(kDim);

    Engine::RectTransform& window =
        Engine::RectTransform::CreateChild("Login Window", root, {0, 0}, {900, 640});
    window.GetGameObject().AddComponent<Engine::Graphic>().SetColor(kWindow);
    KeyedText("Login Window Title", window, {0, 240}, {820, 90}, 52.0f, "login_window.title");
    fields.accountInput = &Field(kAccountInputName, window, {0, 110}, "login_window.account");
    fields.passwordInput = &Field(kPasswordInputName, window, {0, -10}, "login_window.password");
    Engine::Label& message =
        Engine::Label::CreateChild(kMessageName, window, {0, -110}, {820, 70}, 32.0f, kMessage);
    message.SetWrapping(true);
    fields.messageText = &message;
    fields.cancelButton = &MakeButton(kCancelButtonName, window, {-190, -230}, "login_window.cancel");
    fields.loginButton = &MakeButton(kLoginButtonName, window, {190, -230}, "login_window.login");

    root_object.AddComponent<LoginWindow>(std::move(fields));
    return root_object;
}

void LoginWindowTemplate::Register() {
    Engine::TemplateRegistry::Register(std::string(LoginWindow::kTemplateLocation),
                                       &LoginWindowTemplate::Build);
}

}  // namespace Lumivane::Prefabs

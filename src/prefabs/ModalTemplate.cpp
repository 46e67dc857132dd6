/*
 * Builds the confirm dialog's object tree in code and registers the builder under
 * Modal::kTemplateLocation. Build works from the canvas downwards, storing a handle to each part
 * the dialog needs in a Modal::Fields as it goes. The Modal component is added last and takes
 * those fields over, so any new part must be created and stored before that step.
 */
#include "prefabs/ModalTemplate.h"

#include <string>

#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "prefabs/Modal.h"

namespace Lumivane::Prefabs {
namespace {

constexpr Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Engine::Color kWindow{0.06f, 0.08f, 0.14f, 0.96f};
constexpr Engine::Color kButtonFace{1.0f, 1.0f, 1.0f, 0.14f};

// Makes one button from a single object: the Graphic that draws the face is also the button's
// target graphic. The caption is a child of the same 300 x 100 size, handed back through label
// because the return value is the button itself.
Engine::Button& MakeButton(std::string_view name,
                           Engine::Transform& parent,
                           Engine::Vector2 position,
                           Engine::Label*& label) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(name, parent, position, {300, 100});
    Engine::Graphic& face = rect.GetGameObject().AddComponent<Engine::Graphic>();
    face.SetColor(kButtonFace);
    label = &Engine::Label::CreateChild(std::string(name) + " Label", rect, {0, 0}, {300, 100}, 42);
    Engine::Button& button = rect.GetGameObject().AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    return button;
}

}  // namespace

Engine::GameObject& ModalTemplate::Build() {
    auto& canvas = Engine::Canvas::CreateOverlay("Modal", kSortingOrder);
    Engine::GameObject& root_object = canvas.GetGameObject();
    auto& root = static_cast<Engine::RectTransform&>(root_object.GetTransform());

    Modal::Fields fields;
    fields.canvasGroup = &root_object.AddComponent<Engine::CanvasGroup>();
    // The backdrop catches every pointer, so nothing below the dialog can be pressed.
    Engine::RectTransform& backdrop =
        Engine::RectTransform::CreateChild("Modal Backdrop", root, {0, 0}, {0, 0});
    // The backdrop is created with zero size because stretching it makes it take its size from the
    // canvas.
    backdrop.StretchToParent();
    backdrop.GetGameObject().AddComponent<Engine::Graphic>().SetColor(kDim);

    Engine::RectTransform& window =
        Engine::RectTransform::CreateChild("Modal Window", root, {0, 0}, {900, 460});
    window.GetGameObject().AddComponent<Engine::Graphic>().SetColor(kWindow);
    fields.window = &window;
    fields.titleText = &Engine::Label::CreateChild("Modal Title", window, {0, 140}, {820, 100}, 52);
    Engine::Label& message = Engine::Label::CreateChild("Modal Message", window, {0, 20}, {820, 140}, 36);
    message.SetWrapping(true);
    fields.messageText = &message;
    Engine::Label* confirm_label = nullptr;
    Engine::Label* cancel_label = nullptr;
    // The offsets of 190 and -190 put the buttons 380 units apart, which leaves a gap of 80
    // between two faces 300 wide.
    fields.confirmButton = &MakeButton("Modal Confirm", window, {190, -150}, confirm_label);
    fields.cancelButton = &MakeButton("Modal Cancel", window, {-190, -150}, cancel_label);
    fields.confirmLabel = confirm_label;
    fields.cancelLabel = cancel_label;

    // The fields are moved from here, so nothing may read them after this line.
    root_object.AddComponent<Modal>(std::move(fields));
    return root_object;
}

void ModalTemplate::Register() {
    Engine::TemplateRegistry::Register(std::string(Modal::kTemplateLocation), &ModalTemplate::Build);
}

}  // namespace Lumivane::Prefabs

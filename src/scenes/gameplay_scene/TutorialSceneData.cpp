/*
 * Builds the tutorial's canvas, then hands its parts to a director on a separate object. No
 * message or marker is placed here: the director gets an object template for each, wrapping a
 * build function, and the full-screen rect as their parent. The fields are filled completely
 * before they are moved into the director.
 */
#include "scenes/gameplay_scene/TutorialSceneData.h"

#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/tutorial/TutorialDirector.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

// Two lines of the longest message fit across most of the screen.
constexpr Engine::Vector2 kMessageSize{1500.0f, 160.0f};
constexpr float kMessageFontSize = 46.0f;

// A rect centred on its parent, as every copy is placed from the centre.
Engine::RectTransform& MakeCentredRect(std::string_view name, Engine::Vector2 size) {
    // Created with a RectTransform as its transform, which is what makes the static_cast below
    // valid.
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>(name);
    auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
    // Both anchors sit on one point, so the size delta is the rect's whole size.
    rect.SetAnchorsAndPivot({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    return rect;
}

Engine::GameObject& BuildMessage() {
    Engine::Label& label =
        MakeCentredRect("Tutorial Message", kMessageSize).GetGameObject().AddComponent<Engine::Label>();
    label.SetFontSize(kMessageFontSize);
    label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    // The message must not catch pointer input meant for what lies under it.
    label.SetRaycastTarget(false);
    return label.GetGameObject();
}

// A zero-size rect covers nothing, so a copy has to be given a size before it can be seen.
Engine::GameObject& BuildMarker() {
    Engine::GameObject& marker = MakeCentredRect("Tutorial Marker", {0.0f, 0.0f}).GetGameObject();
    marker.AddComponent<Engine::Image>().SetRaycastTarget(false);
    return marker;
}

// The director keeps pointers to its templates, so they live as long as the process.
const Engine::ObjectTemplate& MessageTemplate() {
    // Made on the first call and then reused, so the address handed to the director is the same on
    // every Populate.
    static const Engine::ObjectTemplate message_template("Gameplay/Tutorial Message", &BuildMessage);
    return message_template;
}

const Engine::ObjectTemplate& MarkerTemplate() {
    static const Engine::ObjectTemplate marker_template("Gameplay/Tutorial Marker", &BuildMarker);
    return marker_template;
}

}  // namespace

Gameplay::Tutorial::TutorialDirector& TutorialSceneData::Populate(Gameplay::GameplayManager& manager) {
    Engine::Canvas& canvas = Engine::Canvas::CreateOverlay(kCanvasName, kSortingOrder);
    Engine::GameObject& items =
        Engine::GameObject::Create<Engine::RectTransform>("Tutorial Items", &canvas.GetTransform());
    static_cast<Engine::RectTransform&>(items.GetTransform()).StretchToParent();
    Gameplay::Tutorial::TutorialDirector::Fields fields;
    fields.canvas = &canvas;
    fields.messageTemplate = &MessageTemplate();
    fields.markerTemplate = &MarkerTemplate();
    fields.templateParent = &items.GetTransform();
    // Switching off the canvas object hides the items under it too, so they need no flag of their
    // own.
    canvas.GetGameObject().SetActive(false);
    // Beside the canvas, which is inactive outside a tutorial.
    auto& director = Engine::GameObject::Create("Tutorial")
                         .AddComponent<Gameplay::Tutorial::TutorialDirector>(std::move(fields));
    manager.SetTutorialDirector(&director);
    return director;
}

}  // namespace Lumivane::Scenes::GameplayScene

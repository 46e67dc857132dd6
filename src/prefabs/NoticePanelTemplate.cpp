/*
 * Builds the notice window's object tree and registers the builder under kLocation. The nesting is
 * canvas, then backdrop and window side by side, then viewport, content and text inside the
 * window. Build stores handles to these parts in NoticePanel::Fields and adds the panel component
 * last. The sizes and anchors set here are starting values for the content and text, which
 * NoticePanel changes when it lays out a text.
 */
#include "prefabs/NoticePanelTemplate.h"

#include <string>

#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "prefabs/NoticePanel.h"

namespace Lumivane::Prefabs {
namespace {

constexpr Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Engine::Color kWindow{0.06f, 0.08f, 0.14f, 0.96f};
constexpr Engine::Vector2 kWindowSize{1500.0f, 860.0f};
// Taken off on each side, so the viewport measures 1500 - 120 = 1380 by 860 - 120 = 740 units.
constexpr float kPadding = 60.0f;

// Creates the object with a RectTransform as its transform, which is what makes the static_cast
// valid.
Engine::RectTransform& Rect(std::string_view name, Engine::Transform& parent) {
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>(name, &parent);
    return static_cast<Engine::RectTransform&>(object.GetTransform());
}

}  // namespace

Engine::GameObject& NoticePanelTemplate::Build() {
    auto& canvas = Engine::Canvas::CreateOverlay("Notice Panel", kSortingOrder);
    Engine::GameObject& root_object = canvas.GetGameObject();
    auto& root = static_cast<Engine::RectTransform&>(root_object.GetTransform());

    NoticePanel::Fields fields;
    fields.panelCanvasGroup = &root_object.AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform& backdrop = Rect("Notice Backdrop", root);
    backdrop.StretchToParent();
    Engine::Graphic& dim = backdrop.GetGameObject().AddComponent<Engine::Graphic>();
    dim.SetColor(kDim);
    Engine::Button& close = backdrop.GetGameObject().AddComponent<Engine::Button>();
    close.SetTargetGraphic(&dim);
    fields.backdropButton = &close;

    // The window lies over the backdrop and catches its own presses, so only the dimmed margin
    // closes the panel.
    Engine::RectTransform& window = Rect("Notice Window", root);
    window.SetSizeDelta(kWindowSize);
    window.GetGameObject().AddComponent<Engine::Graphic>().SetColor(kWindow);
    fields.window = &window;

    Engine::RectTransform& viewport = Rect("Notice Viewport", window);
    viewport.SetSizeDelta({kWindowSize.x - 2 * kPadding, kWindowSize.y - 2 * kPadding});
    // The mask clips the content to the viewport, as a long text reaches far beyond it.
    viewport.GetGameObject().AddComponent<Engine::RectMask>();
    Engine::RectTransform& content = Rect("Notice Content", viewport);
    // Anchored to the viewport's top edge with its pivot there, the content grows downwards when
    // its height changes. NoticePanel relies on this when it reads the anchored y as the scroll
    // distance.
    content.SetAnchorsAndPivot({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f});
    content.SetSizeDelta({0.0f, kWindowSize.y - 2 * kPadding});
    fields.scrollContent = &content;
    Engine::ScrollRect& scroll = viewport.GetGameObject().AddComponent<Engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    // Only vertical scrolling is enabled, since the content is always as wide as the viewport.
    scroll.SetAxes(false, true);
    fields.viewport = &viewport;

    // The text takes the drags, which reach the scroll view above it. The panel adds a label like
    // it for each further block of lines.
    Engine::RectTransform& text_rect = Rect("Notice Text", content);
    text_rect.StretchToParent();
    Engine::Label& text = text_rect.GetGameObject().AddComponent<Engine::Label>();
    text.SetFontSize(34.0f);
    // Wrapping is set on this label alone; further blocks receive it through the settings they
    // copy.
    text.SetWrapping(true);
    fields.contentText = &text;

    root_object.AddComponent<NoticePanel>(std::move(fields));
    return root_object;
}

void NoticePanelTemplate::Register() {
    Engine::TemplateRegistry::Register(std::string(kLocation), &NoticePanelTemplate::Build);
}

}  // namespace Lumivane::Prefabs

/*
 * Builds the loading screen's object tree by code and registers the builder as a template.
 * Register hands the registry a pointer to Build, so nothing is created until that function is
 * called, and each call makes a fresh tree. Build works from the root down: canvas and camera
 * first, then backdrop, emblem and song card. The card's widgets are collected in a Parts value
 * and handed over once they all exist, and LoadingCanvas joins the root last.
 */
#include "utilities/loading/LoadingCanvasTemplate.h"

#include <string>

#include "engine/core/TemplateRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "utilities/loading/LoadingCanvas.h"
#include "utilities/loading/LoadingLineGraphic.h"
#include "utilities/loading/LoadingSpinnerGraphic.h"
#include "utilities/loading/SongLoadingPresentation.h"

namespace Lumivane::Utilities::Loading {
namespace {

constexpr Engine::Color kBackdrop{0.03f, 0.04f, 0.08f, 1.0f};
constexpr Engine::Color kInk{0.92f, 0.95f, 1.0f, 1.0f};
constexpr Engine::Color kAccent{0.45f, 0.75f, 1.0f, 1.0f};

// Adds a new Image to the object, so call it once per rectangle. Pointer hits are off by default,
// which keeps decoration from taking input; the returned reference lets a caller change that, as
// the backdrop does.
Engine::Image& Fill(Engine::RectTransform& rect, Engine::Color color) {
    Engine::Image& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Wrapping is off, so a long title stays on one line instead of growing down into the label below
// it.
Engine::Label& Text(std::string_view name,
                    Engine::Transform& parent,
                    Engine::Vector2 position,
                    Engine::Vector2 size,
                    float font_size) {
    Engine::Label& label = Engine::Label::CreateChild(name, parent, position, size, font_size, kInk);
    label.SetWrapping(false);
    return label;
}

}  // namespace

void LoadingCanvasTemplate::Register() {
    Engine::TemplateRegistry::Register(std::string(LoadingCanvas::kTemplateLocation),
                                       &LoadingCanvasTemplate::Build);
}

Engine::GameObject& LoadingCanvasTemplate::Build() {
    auto& canvas = Engine::Canvas::CreateOverlay("Loading Canvas", kSortingOrder);
    Engine::GameObject& root_object = canvas.GetGameObject();
    // The cast is unchecked: it relies on an overlay canvas having a RectTransform as its
    // transform.
    auto& root = static_cast<Engine::RectTransform&>(root_object.GetTransform());
    root_object.AddComponent<Engine::CanvasGroup>();
    // Overlays are drawn with the last camera; this one draws nothing of its own and comes after
    // every scene's, so the overlay covers them all, also while the old scenes are hidden.
    Engine::GameObject& camera_object =
        Engine::GameObject::Create("Loading Camera", &root_object.GetTransform());
    auto& camera = camera_object.AddComponent<Engine::Camera>();
    camera.SetRenderType(Engine::CameraRenderType::Overlay);
    // Clearing nothing keeps the picture of the cameras drawn before, and a culling mask of 0
    // selects no layer, so the camera adds no objects of its own.
    camera.SetClearFlags(Engine::CameraClearFlags::Nothing);
    camera.SetCullingMask(0);
    camera.SetDepth(kCameraDepth);

    // The zero size is only a start value; StretchToParent then fits the backdrop to the root. It
    // is created before the emblem and the card, so that they are drawn over it.
    Engine::RectTransform& backdrop = Engine::RectTransform::CreateChild("Backdrop", root, {0, 0}, {0, 0});
    backdrop.StretchToParent();
    // The backdrop takes the pointer while the overlay blocks input.
    Fill(backdrop, kBackdrop).SetRaycastTarget(true);

    Engine::RectTransform& emblem =
        Engine::RectTransform::CreateChild("Emblem", root, {760, -380}, {220, 220});
    Fill(Engine::RectTransform::CreateChild("Outer ring", emblem, {0, 0}, {200, 200}),
         kAccent.WithAlpha(0.25f));
    Fill(Engine::RectTransform::CreateChild("Inner ring", emblem, {0, 0}, {150, 150}),
         kAccent.WithAlpha(0.4f));
    // The spinner is an object of its own inside the emblem, so it can be turned without turning
    // the rings or the triangle.
    Engine::RectTransform& spinner =
        Engine::RectTransform::CreateChild("Spinner", emblem, {0, 0}, {180, 180});
    auto& arc = spinner.GetGameObject().AddComponent<LoadingSpinnerGraphic>();
    arc.SetColor(kInk);
    arc.SetRaycastTarget(false);
    Engine::RectTransform& triangle =
        Engine::RectTransform::CreateChild("Triangle", emblem, {0, 0}, {90, 90});
    Fill(triangle, kInk);
    // A group of its own lets the triangle's alpha change apart from the rest of the emblem.
    triangle.GetGameObject().AddComponent<Engine::CanvasGroup>();

    Engine::RectTransform& card_rect =
        Engine::RectTransform::CreateChild("Song Card", root, {0, 60}, {1200, 700});
    card_rect.GetGameObject().AddComponent<Engine::CanvasGroup>();
    SongLoadingPresentation::Parts parts;
    parts.opacity = card_rect.GetGameObject().GetComponent<Engine::CanvasGroup>();
    Engine::RectTransform& cover_group =
        Engine::RectTransform::CreateChild("Cover Group", card_rect, {0, 90}, {420, 420});
    Fill(cover_group, kAccent.WithAlpha(0.3f));
    parts.cover_group = &cover_group;
    // The cover gets its Image directly, not through Fill, so no tint is set on it. At 400 units
    // inside a group of 420 it leaves a border of 10 on each side.
    Engine::Image& cover = Engine::RectTransform::CreateChild("Cover", cover_group, {0, 0}, {400, 400})
                               .GetGameObject()
                               .AddComponent<Engine::Image>();
    cover.SetRaycastTarget(false);
    parts.cover = &cover;
    for (int i = 0; i < 2; ++i) {
        // The wings sit 60 above and 60 below the cover group's y of 90: i = 0 gives 150 and i = 1
        // gives 30. Left and right share the same y and mirror each other in x.
        const float y = 150.0f - 120.0f * static_cast<float>(i);
        Engine::RectTransform& left = Engine::RectTransform::CreateChild("Left Wing " + std::to_string(i + 1),
                                                                         card_rect, {-330, y}, {160, 10});
        Fill(left, kAccent.WithAlpha(0.6f));
        parts.left_wings.push_back(&left);
        Engine::RectTransform& right = Engine::RectTransform::CreateChild(
            "Right Wing " + std::to_string(i + 1), card_rect, {330, y}, {160, 10});
        Fill(right, kAccent.WithAlpha(0.6f));
        parts.right_wings.push_back(&right);
    }
    parts.title = &Text("Title", card_rect, {0, -190}, {1200, 80}, 64);
    parts.artist = &Text("Artist", card_rect, {0, -255}, {1200, 50}, 38);
    parts.chart_designer = &Text("Chart Designer", card_rect, {0, -305}, {1200, 44}, 30);
    parts.difficulty = &Text("Difficulty", card_rect, {0, -350}, {1200, 44}, 34);
    // SetParts has to come after all parts are placed, because it stores their current positions
    // as the rest pose the intro slides towards.
    card_rect.GetGameObject().AddComponent<SongLoadingPresentation>().SetParts(parts);

    // Added last, when the whole tree below the root already exists.
    root_object.AddComponent<LoadingCanvas>();
    return root_object;
}

}  // namespace Lumivane::Utilities::Loading

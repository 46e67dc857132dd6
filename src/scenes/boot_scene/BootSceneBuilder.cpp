/*
 * Assembles the boot scene in code: the camera, the event system, then the overlay canvas with its
 * logo. The logo object carries both the image and the canvas group, and the group is made before
 * the loader because the loader receives a handle to it. The flag decides the starting alpha as
 * well as whether a loader is added.
 */
#include "scenes/boot_scene/BootSceneBuilder.h"

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/boot_scene/BootLoader.h"

namespace Lumivane::Scenes::BootScene {
namespace {

constexpr Engine::Color kBackground{0.02f, 0.03f, 0.06f, 1.0f};
constexpr Engine::Vector2 kLogoSize{720.0f, 360.0f};

}  // namespace

void BootSceneBuilder::Build(bool with_loader) {
    Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>().SetBackgroundColor(kBackground);
    Engine::GameObject::Create("Event System").AddComponent<Engine::EventSystem>();
    auto& canvas = Engine::Canvas::CreateOverlay("Boot Canvas");
    Engine::RectTransform& logo = Engine::RectTransform::CreateChild(
        "Logo", canvas.GetGameObject().GetTransform(), {0.0f, 0.0f}, kLogoSize);
    Engine::CanvasGroup& group = logo.GetGameObject().AddComponent<Engine::CanvasGroup>();
    Engine::Image& image = logo.GetGameObject().AddComponent<Engine::Image>();
    image.SetRaycastTarget(false);
    // A missing picture only switches the image off; the group remains for the loader to fade.
    if (Engine::Sprite* sprite = Engine::Resources::LoadPackageSprite("Lumivane", kLogoLocation))
        image.SetSprite(sprite);
    else
        image.SetEnabled(false);
    // Alpha 0 goes with the loader, which raises it; without one the logo would stay invisible.
    group.SetAlpha(with_loader ? 0.0f : 1.0f);
    // The loader lives on the canvas, so the logo it keeps across the scene load fades out over
    // the start scene.
    if (with_loader)
        canvas.GetGameObject().AddComponent<BootLoader>(BootLoader::Fields{.logo = &group});
}

}  // namespace Lumivane::Scenes::BootScene

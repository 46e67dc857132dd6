/*
 * Registers a builder under the main scene's name; when it runs, it creates the camera, the event
 * system and the titled canvas in code and ends with the TutorialOfferFlow object, whose Start
 * begins the offer.
 */
#include "StandInScenes.h"

#include <string>

#include "TutorialOfferFlow.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "scenes/game_flow/SceneNames.h"

namespace Lumivane::App {
namespace {

constexpr Engine::Color kBackground{0.02f, 0.03f, 0.06f, 1.0f};

}  // namespace

void StandInScenes::RegisterMainScene() {
    Engine::SceneRegistry::Register(std::string(Scenes::GameFlow::SceneNames::MainScene), [](Engine::Scene) {
        Engine::GameObject::Create("Main Camera")
            .AddComponent<Engine::Camera>()
            .SetBackgroundColor(kBackground);
        Engine::GameObject::Create("Event System").AddComponent<Engine::EventSystem>();
        auto& canvas = Engine::Canvas::CreateOverlay("Main Canvas");
        // The label is made a child of the canvas's transform so that it belongs to that overlay,
        // which is why the canvas is created first.
        Engine::Label::CreateChild("Game Title", canvas.GetGameObject().GetTransform(), {0.0f, 0.0f},
                                   {1600.0f, 144.0f}, 96.0f)
            .SetText("Lumivane");
        Engine::GameObject::Create("Main Flow").AddComponent<TutorialOfferFlow>();
    });
}

}  // namespace Lumivane::App

#include "StandInScenes.h"

#include <string>

#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/game_flow/SceneNames.h"

namespace Lumivane::App {
namespace {

using Scenes::GameFlow::SceneNames;

constexpr Engine::Color kBackground{0.02f, 0.03f, 0.06f, 1.0f};

Engine::RectTransform& BuildCanvas(std::string_view name) {
    auto& camera = Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
    camera.SetBackgroundColor(kBackground);
    Engine::GameObject::Create("Event System").AddComponent<Engine::EventSystem>();
    auto& canvas = Engine::Canvas::CreateOverlay(name);
    Engine::GameObject& object = canvas.GetGameObject();
    return static_cast<Engine::RectTransform&>(object.GetTransform());
}

void AddText(Engine::Transform& parent, std::string_view name, std::string_view text, float y, float size) {
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>(name, &parent);
    auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
    rect.SetSizeDelta({1600.0f, size * 1.5f});
    rect.SetAnchoredPosition({0.0f, y});
    Engine::Label& label = object.AddComponent<Engine::Label>();
    label.SetFontSize(size);
    label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
    label.SetText(text);
}

}  // namespace

void StandInScenes::RegisterBootScene(const LaunchPlan& plan) {
    Engine::SceneRegistry::Register(std::string(SceneNames::BootScene), [plan](Engine::Scene) {
        Engine::RectTransform& canvas = BuildCanvas("Boot Canvas");
        Engine::GameObject& stand_in = Engine::GameObject::Create<Engine::RectTransform>("Stand-in", &canvas);
        static_cast<Engine::RectTransform&>(stand_in.GetTransform()).StretchToParent();
        AddText(stand_in.GetTransform(), "Game Title", "Lumivane", 0.0f, 96.0f);
        stand_in.SetActive(false);
        Engine::GameObject::Create("Boot Flow").AddComponent<BootFlow>(plan, stand_in);
    });
}

}  // namespace Lumivane::App

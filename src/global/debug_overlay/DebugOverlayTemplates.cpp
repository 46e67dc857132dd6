/*
 * Builds the performance gauge and the log console in code and registers their builders under the
 * locations from which GlobalDebugOverlay loads them. Both builders get a root canvas with one
 * panel from MakePanel, add their component to the panel and return the root. Register has to run
 * before the overlay's first load, or the registry has no builder to find.
 */
#include "global/debug_overlay/DebugOverlayTemplates.h"

#include <string>

#include "engine/core/TemplateRegistry.h"
#include "engine/diagnostics/LogConsole.h"
#include "engine/diagnostics/PerformanceGauge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "global/debug_overlay/GlobalDebugOverlay.h"

namespace Lumivane::GlobalManager {
namespace {

// Above every canvas of the game, the loading screen's included.
constexpr int kSortingOrder = 30000;

// A root with its own overlay canvas and a panel anchored at anchor (also its pivot) of the given
// size, inset from the screen's edge.
Engine::RectTransform& MakePanel(std::string_view root_name,
                                 Engine::Vector2 anchor,
                                 Engine::Vector2 size,
                                 Engine::Vector2 inset) {
    Engine::GameObject& root = Engine::GameObject::Create<Engine::RectTransform>(root_name);
    root.AddComponent<Engine::Canvas>().SetSortingOrder(kSortingOrder);
    root.AddComponent<Engine::CanvasScaler>();
    Engine::GameObject& panel =
        Engine::GameObject::Create<Engine::RectTransform>("Panel", &root.GetTransform());
    // The cast holds because the panel was created with a RectTransform just above.
    auto& rect = static_cast<Engine::RectTransform&>(panel.GetTransform());
    // With anchor and pivot on the same corner, the inset is the distance between the panel's
    // corner and the screen's.
    rect.SetAnchorsAndPivot(anchor, anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(inset);
    return rect;
}

}  // namespace

// Passes the builders' addresses without calling them.
void DebugOverlayTemplates::Register() {
    Engine::TemplateRegistry::Register(std::string(GlobalDebugOverlay::kPerformanceGaugeLocation),
                                       &DebugOverlayTemplates::BuildPerformanceGauge);
    Engine::TemplateRegistry::Register(std::string(GlobalDebugOverlay::kLogConsoleLocation),
                                       &DebugOverlayTemplates::BuildLogConsole);
}

Engine::GameObject& DebugOverlayTemplates::BuildPerformanceGauge() {
    // The negative y moves down from the top edge: the panel covers 16 to 476 across and 16 to 206
    // down.
    Engine::RectTransform& panel = MakePanel("Perfgauge", {0.0f, 1.0f}, {460.0f, 190.0f}, {16.0f, -16.0f});
    panel.GetGameObject().AddComponent<Engine::PerformanceGauge>();
    // Returns the root, not the panel, so that instances bring their canvas and scaler along.
    return panel.Root().GetGameObject();
}

Engine::GameObject& DebugOverlayTemplates::BuildLogConsole() {
    // Anchored at the bottom left, so both insets are positive: the panel reaches 1116 across and
    // 436 up.
    Engine::RectTransform& panel = MakePanel("Logpane", {0.0f, 0.0f}, {1100.0f, 420.0f}, {16.0f, 16.0f});
    panel.GetGameObject().AddComponent<Engine::LogConsole>();
    return panel.Root().GetGameObject();
}

}  // namespace Lumivane::GlobalManager

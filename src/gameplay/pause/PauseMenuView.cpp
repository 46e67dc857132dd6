/*
 * Builds the pause layer in code and wires it to a PauseMenuController. Build makes a root with
 * two children, the pause button and the menu, and collects weak handles to the created parts in a
 * Fields value as it goes. That value is given to the controller, which sits on the menu object.
 * Register enters Build as the template for kLocation. The small helpers above Build give
 * rectangles, labels and buttons a common look.
 */
#include "gameplay/pause/PauseMenuView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/pause/PauseMenuController.h"

namespace Lumivane::Gameplay::Pause {
namespace {

constexpr Engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
// The alpha of 0.82 lets 18 percent of the playfield show through the panel.
constexpr Engine::Color kShade{0.02f, 0.03f, 0.08f, 0.82f};
constexpr Engine::Color kAccent{0.55f, 0.78f, 1.0f, 1.0f};
constexpr Engine::Color kButtonFace{1.0f, 1.0f, 1.0f, 0.12f};

// Returns the new graphic so that MakeButton can name it as the button's target.
Engine::Graphic& Fill(Engine::RectTransform& rect, Engine::Color color) {
    Engine::Graphic& graphic = rect.GetGameObject().AddComponent<Engine::Graphic>();
    graphic.SetColor(color);
    return graphic;
}

Engine::Label& Text(std::string_view name,
                    Engine::Transform& parent,
                    Engine::Vector2 position,
                    Engine::Vector2 size,
                    std::string_view text,
                    float font_size) {
    Engine::Label& label = Engine::Label::CreateChild(name, parent, position, size, font_size, kInk);
    label.SetText(text);
    return label;
}

// Each button starts at 360 by 120 with a label of the same size over its face; a caller wanting
// another size changes it afterwards, as Build does for the pause button.
Engine::Button& MakeButton(std::string_view name,
                           Engine::Transform& parent,
                           Engine::Vector2 position,
                           std::string_view text) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(name, parent, position, {360, 120});
    Engine::Graphic& face = Fill(rect, kButtonFace);
    Text(std::string(name) + " Label", rect, {0, 0}, {360, 120}, text, 44);
    Engine::Button& button = rect.GetGameObject().AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    return button;
}

}  // namespace

Engine::GameObject& PauseMenuView::Build() {
    Engine::GameObject& root_object = Engine::GameObject::Create<Engine::RectTransform>("Pause Layer");
    // The cast holds because Create was asked for a RectTransform as the object's transform.
    auto& root = static_cast<Engine::RectTransform&>(root_object.GetTransform());
    root.StretchToParent();

    PauseMenuController::Fields fields;
    // The pause button stays outside the menu, so it shows while the menu is hidden.
    fields.pauseButton = &MakeButton("Pause Button", root, {-110, -80}, "II");
    // Anchored to the top right corner with a centred pivot, so the position is the button's
    // centre: 110 left of the edge and 80 below the top. At 140 by 120 that leaves margins of 40
    // and 20.
    static_cast<Engine::RectTransform&>(fields.pauseButton->GetTransform())
        .SetAnchorsAndPivot({1, 1}, {1, 1}, {0.5f, 0.5f});
    static_cast<Engine::RectTransform&>(fields.pauseButton->GetTransform()).SetSizeDelta({140, 120});

    // The controller switches this object on and off, so whatever must vanish with the menu
    // belongs below it.
    Engine::RectTransform& menu = Engine::RectTransform::CreateChild("Pause Menu", root, {0, 0}, {0, 0});
    menu.StretchToParent();
    Engine::RectTransform& panel = Engine::RectTransform::CreateChild("Panel", menu, {0, 0}, {0, 0});
    panel.StretchToParent();
    Fill(panel, kShade);
    fields.panel = &panel;

    // The decorations, the "Paused" title, its divider and the border have no slot in Fields or
    // PauseMenuParts, yet the animator holds handles for a title, a divider and a border. Check
    // how it obtains them before renaming or moving these objects.
    Fill(Engine::RectTransform::CreateChild("Deco Polygon", panel, {-620, 260}, {420, 6}),
         kAccent.WithAlpha(0.5f));
    Fill(Engine::RectTransform::CreateChild("Center Art", panel, {0, 40}, {900, 2}), kInk.WithAlpha(0.25f));
    Text("Paused Title", panel, {0, 380}, {900, 120}, "Paused", 96);
    Fill(Engine::RectTransform::CreateChild("Title Divider", panel, {0, 310}, {520, 4}), kAccent);
    Fill(Engine::RectTransform::CreateChild("Border", panel, {0, 0}, {1840, 1000}), kInk.WithAlpha(0.06f));
    fields.songTitleText =
        &Text("Song Title", panel, {0, 230}, {1400, 80}, PauseMenuController::kDefaultTitle, 52);
    // Shown once the play has a cover.
    Engine::Image& cover = Engine::RectTransform::CreateChild("Song Cover", panel, {-760, 300}, {220, 220})
                               .GetGameObject()
                               .AddComponent<Engine::Image>();
    cover.SetRaycastTarget(false);
    cover.SetEnabled(false);
    fields.songCoverImage = &cover;

    // Centres 420 apart with a width of 360 leave gaps of 60, and the row spans x -600 to 600.
    fields.resumeButton = &MakeButton("Resume", panel, {-420, -60}, "Resume");
    fields.retryButton = &MakeButton("Retry", panel, {0, -60}, "Retry");
    fields.exitButton = &MakeButton("Quit", panel, {420, -60}, "Quit");

    // The bar runs from x 60 to 1860 of the 1920-wide canvas, anchored at the bottom left.
    Engine::RectTransform& base = Engine::RectTransform::CreateChild("Progress Base", panel, {60, 140},
                                                                     {1800, 8}, {0.0f, 0.0f}, {0.0f, 0.5f});
    Fill(base, kInk.WithAlpha(0.2f));
    // Starts with no width, and the pivot on its left edge makes it grow to the right: a width of
    // 450 ends at x 510, a quarter of the track. Start 60 and width 1800 equal the defaults of
    // progressTrackStartX and progressTrackWidth, which Build does not set, so change them
    // together.
    Engine::RectTransform& fill = Engine::RectTransform::CreateChild("Progress Fill", panel, {60, 140},
                                                                     {0, 8}, {0.0f, 0.0f}, {0.0f, 0.5f});
    Fill(fill, kAccent);
    fields.progressFill = &fill;
    Engine::RectTransform& playhead =
        Engine::RectTransform::CreateChild("Playhead", panel, {60, 140}, {28, 28}, {0.0f, 0.0f});
    Fill(playhead, kInk);
    fields.playhead = &playhead;
    Engine::Label& current = Text("Current Time", panel, {60, 90}, {200, 50}, "00:00", 36);
    current.GetRectTransform().SetAnchorsAndPivot({0, 0}, {0, 0}, {0.0f, 0.5f});
    Engine::Label& total = Text("Total Time", panel, {1860, 90}, {200, 50}, "00:00", 36);
    // The right-hand pivot ends this label at x 1860, flush with the end of the bar, as the
    // left-hand pivot starts the current time at x 60.
    total.GetRectTransform().SetAnchorsAndPivot({0, 0}, {0, 0}, {1.0f, 0.5f});
    fields.currentTimeText = &current;
    fields.totalTimeText = &total;

    // Comes last because the controller's constructor takes Fields by value; a handle filled in
    // later would not reach it.
    menu.GetGameObject().AddComponent<PauseMenuController>(fields);
    return root_object;
}

void PauseMenuView::Register() {
    Engine::TemplateRegistry::Register(std::string(kLocation), &PauseMenuView::Build);
}

}  // namespace Lumivane::Gameplay::Pause

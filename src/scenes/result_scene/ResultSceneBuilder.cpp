/*
 * Builds the result scene's objects in code and registers that build function under the scene's
 * name. Build makes the camera, event system and canvas, then the tree of panels, labels, images
 * and buttons, storing handles in a Fields value as it goes. The small helpers each create one
 * kind of object under a given parent. The manager component comes last and receives the filled
 * fields, and its intro depends on the parent and child structure laid out here.
 */
#include "scenes/result_scene/ResultSceneBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/result_scene/ResultSceneManager.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

constexpr Engine::Color kBackground{0.03f, 0.04f, 0.08f, 1.0f};
constexpr Engine::Color kPanel{0.09f, 0.11f, 0.18f, 0.92f};
constexpr Engine::Color kPlotPanel{0.02f, 0.03f, 0.06f, 1.0f};
constexpr Engine::Color kButtonFace{1.0f, 1.0f, 1.0f, 0.14f};
constexpr Engine::Color kInk{0.94f, 0.96f, 1.0f, 1.0f};
constexpr Engine::Color kDim{0.62f, 0.68f, 0.8f, 1.0f};

// Raycasts are switched off so that a backdrop does not intercept pointer input.
Engine::Graphic& Fill(Engine::RectTransform& rect, Engine::Color color) {
    Engine::Graphic& graphic = rect.GetGameObject().AddComponent<Engine::Graphic>();
    graphic.SetColor(color);
    graphic.SetRaycastTarget(false);
    return graphic;
}

// The defaults leave most calls to name only what differs. The text itself is set by the caller or
// later by the manager.
Engine::Label& Text(std::string_view name,
                    Engine::Transform& parent,
                    Engine::Vector2 position,
                    Engine::Vector2 size,
                    float font_size,
                    Engine::Color color = kInk,
                    Engine::HorizontalAlignment alignment = Engine::HorizontalAlignment::Left) {
    return Engine::Label::CreateChild(name, parent, position, size, font_size, color, alignment);
}

Engine::Image& Picture(std::string_view name,
                       Engine::Transform& parent,
                       Engine::Vector2 position,
                       Engine::Vector2 size) {
    Engine::Image& image = Engine::RectTransform::CreateChild(name, parent, position, size)
                               .GetGameObject()
                               .AddComponent<Engine::Image>();
    image.SetRaycastTarget(false);
    // Stays disabled until the manager's SetImage gives it a sprite, so no blank rectangle shows
    // in the meantime.
    image.SetEnabled(false);
    return image;
}

// The name serves as both the object name and the caption, so changing the caption also changes
// the name that scripts look for.
Engine::Button& MakeButton(std::string_view name, Engine::Transform& parent, Engine::Vector2 position) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(name, parent, position, {360, 110});
    // Unlike in Fill, the raycast setting is left alone, because the button needs pointer hits on
    // its face.
    Engine::Graphic& face = rect.GetGameObject().AddComponent<Engine::Graphic>();
    face.SetColor(kButtonFace);
    Text(std::string(name) + " Label", rect, {0, 0}, {360, 110}, 46, kInk,
         Engine::HorizontalAlignment::Center)
        .SetText(name);
    Engine::Button& button = rect.GetGameObject().AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    return button;
}

// A titled cell whose value label is what the manager fills and the intro moves as the cell.
Engine::Label& Cell(std::string_view name,
                    Engine::Transform& parent,
                    Engine::Vector2 position,
                    Engine::Vector2 size,
                    std::string_view title,
                    float font_size) {
    // The cell has to be the direct parent of the returned label: the manager finds it with
    // ParentRectOf to move title and value together. An object put between them would be animated
    // in its place, without the title.
    Engine::RectTransform& cell =
        Engine::RectTransform::CreateChild(std::string(name) + " Cell", parent, position, size);
    // In a cell of 180 by 120 the title sits at y 30 and the value at y -20.
    Text(std::string(name) + " Title", cell, {0, size.y / 4}, {size.x, size.y / 2}, 28, kDim).SetText(title);
    return Text(name, cell, {0, -size.y / 6}, {size.x, size.y / 2}, font_size);
}

void Build(Engine::Scene) {
    auto& camera = Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
    camera.SetBackgroundColor(kBackground);
    Engine::GameObject::Create("Event System").AddComponent<Engine::EventSystem>();
    auto& canvas = Engine::Canvas::CreateOverlay("Result Canvas");
    Engine::GameObject& canvas_object = canvas.GetGameObject();
    // The cast is unchecked and relies on the overlay canvas having a RectTransform.
    auto& root = static_cast<Engine::RectTransform&>(canvas_object.GetTransform());

    ResultSceneManager::Fields fields;
    // Everything parented to the card moves and fades with it in the intro; the rank, the
    // character and the footer hang on the root and enter by themselves.
    Engine::RectTransform& card =
        Engine::RectTransform::CreateChild("Card Root", root, {-260, 40}, {1280, 860});
    Fill(card, kPanel);
    fields.cardRoot = card;
    // The field holds this rectangle, not the text inside it, so the intro moves the wrapper.
    Engine::RectTransform& heading =
        Engine::RectTransform::CreateChild("Result Heading", card, {-440, 380}, {360, 70});
    Text("Result Heading Text", heading, {0, 0}, {360, 70}, 48).SetText("RESULT");
    fields.resultHeading = heading;
    // Groups title, artist and difficulty so that they slide in as one element.
    Engine::RectTransform& title_bar =
        Engine::RectTransform::CreateChild("Title Bar", card, {140, 300}, {900, 110});
    fields.titleValue = Text("Title", title_bar, {0, 22}, {900, 60}, 50);
    fields.artistValue = Text("Artist", title_bar, {-150, -32}, {600, 40}, 30, kDim);
    fields.difficultyLabel =
        Text("Difficulty", title_bar, {300, -32}, {300, 40}, 30, kInk, Engine::HorizontalAlignment::Right);
    fields.titleBar = title_bar;
    fields.cover = Picture("Cover", card, {-460, 220}, {240, 240});
    fields.presentScore = Text("Present Score", card, {140, 170}, {900, 130}, 120);
    // The manager animates the parent of the high score label, so the difference label has to
    // share this row to come in with it.
    Engine::RectTransform& best_row =
        Engine::RectTransform::CreateChild("High Score Row", card, {140, 70}, {900, 60});
    fields.highScore = Text("High Score", best_row, {-100, 0}, {700, 60}, 40, kDim);
    fields.highScoreDifference = Text("High Score Difference", best_row, {250, 0}, {400, 60}, 40, kInk,
                                      Engine::HorizontalAlignment::Right);
    // Accuracy and status have no intro element of their own and arrive with the card.
    fields.accuracyValue =
        Text("Accuracy", card, {-440, 20}, {300, 60}, 44, kInk, Engine::HorizontalAlignment::Center);
    fields.statusLabel =
        Text("Status", card, {-440, -40}, {340, 60}, 40, kInk, Engine::HorizontalAlignment::Center);
    // The intro fades this panel as the plot's parent, so the backdrop and the points appear
    // together.
    Engine::RectTransform& plot_panel =
        Engine::RectTransform::CreateChild("Judgement Plot Panel", card, {140, -90}, {900, 220});
    Fill(plot_panel, kPlotPanel);
    // Created with a RectTransform explicitly, which the unchecked cast below needs; stretching
    // then gives the plot the size of its panel.
    Engine::GameObject& plot_object =
        Engine::GameObject::Create<Engine::RectTransform>("Judgement Plot", &plot_panel);
    static_cast<Engine::RectTransform&>(plot_object.GetTransform()).StretchToParent();
    auto& plot = plot_object.AddComponent<JudgementVisualizationGraphic>();
    plot.SetRaycastTarget(false);
    fields.judgementVisualization = plot;
    fields.maxCombo = Cell("Max Combo", card, {-440, -180}, {300, 120}, "MAX COMBO", 52);
    const char* const names[] = {"Precise", "Erratic", "Astray", "Error"};
    // Points into fields so that the loop can fill the handles; the order must match names, or
    // counts would appear under the wrong titles.
    Engine::WeakHandle<Engine::Label>* counts[] = {&fields.preciseCount, &fields.erraticCount,
                                                   &fields.astrayCount, &fields.errorCount};
    // The cells stand 200 apart, at x -160, 40, 240 and 440.
    for (int j = 0; j < 4; ++j)
        *counts[j] =
            Cell(names[j], card, {-160.0f + 200.0f * static_cast<float>(j), -300}, {180, 120}, names[j], 52);
    fields.rank = Picture("Rank", root, {600, 200}, {360, 360});
    Engine::RectTransform& character =
        Engine::RectTransform::CreateChild("Character", root, {700, -120}, {480, 720});
    fields.characterTachie = Picture("Character Tachie", character, {0, 0}, {480, 720});
    fields.character = character;
    Engine::RectTransform& footer =
        Engine::RectTransform::CreateChild("Footer", root, {0, -470}, {1920, 130});
    fields.backButton = MakeButton("Back", footer, {-700, 0});
    fields.retryButton = MakeButton("Retry", footer, {700, 0});
    fields.footer = footer;
    // Moves fields away, so each handle must be set before this line.
    Engine::GameObject::Create("Result Scene Manager").AddComponent<ResultSceneManager>(std::move(fields));
}

}  // namespace

void ResultSceneBuilder::Register() {
    // Build is local to this file, so the registry entry is how the rest of the program reaches
    // it.
    Engine::SceneRegistry::Register(std::string(SceneNames::ResultScene), &Build);
}

}  // namespace Lumivane::Scenes::GameFlow

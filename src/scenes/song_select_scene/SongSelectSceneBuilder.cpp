/*
 * Assembles the song select scene as a tree of game objects with fixed positions and sizes, then
 * hands references to them to the components that run it. Small helpers create a placed rect, a
 * label or a button, and Build() combines them. References gather in a local Fields struct as the
 * objects are made, and the scroll manager receives them in one move near the end. Song cards come
 * from a template given to the carousel, whose function builds one card per call. The content and
 * the sort panel are created inactive; Build() switches on the content as its last step and leaves
 * the panel closed.
 */
#include "scenes/song_select_scene/SongSelectSceneBuilder.h"

#include <string>

#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scroller.h"
#include "prefabs/settings/SettingButton.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/song_select_scene/DifficultyLabelSprites.h"
#include "scenes/song_select_scene/ScrollManager.h"
#include "scenes/song_select_scene/SongCard.h"
#include "scenes/song_select_scene/SongSortPanel.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

constexpr Engine::Color kBackground{0.02f, 0.03f, 0.06f, 1.0f};
constexpr Engine::Color kButtonColor{0.16f, 0.18f, 0.24f, 1.0f};

// Creates the object with a RectTransform in place of a plain transform, which is what makes the
// unchecked static_cast below valid.
Engine::GameObject& Child(Engine::Transform& parent,
                          std::string_view name,
                          Engine::Vector2 position,
                          Engine::Vector2 size) {
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>(name, &parent);
    auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Engine::Label& AddLabel(Engine::Transform& parent,
                        std::string_view name,
                        Engine::Vector2 position,
                        Engine::Vector2 size,
                        float font_size,
                        std::string_view text = {}) {
    Engine::Label& label = Engine::Label::CreateChild(name, parent, position, size, font_size);
    label.SetText(text);
    return label;
}

// The image is both the button's visible face and its target graphic. The label is a child of the
// button's object with the same size, named after it: "Back" gets a child "Back Label".
// BuildSortPanel() relies on that child when it looks up a sort button's label.
Engine::Button& AddButton(Engine::Transform& parent,
                          std::string_view name,
                          std::string_view text,
                          Engine::Vector2 position,
                          Engine::Vector2 size) {
    Engine::GameObject& object = Child(parent, name, position, size);
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.SetColor(kButtonColor);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&image);
    AddLabel(object.GetTransform(), std::string(name) + " Label", {0.0f, 0.0f}, size, 36.0f, text);
    return button;
}

// Builds one card without a parent and returns its root object. References are collected while the
// children are made and go to the card in a single SetFields() call; the local struct is moved
// from there and must not be read afterwards.
Engine::GameObject& BuildCard(const Engine::WeakHandle<DifficultyLabelSprites>& labels) {
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Song Card");
    static_cast<Engine::RectTransform&>(object.GetTransform()).SetSizeDelta({360.0f, 480.0f});
    SongCard& card = object.AddComponent<SongCard>();
    SongCard::Fields fields;
    Engine::Image& background = object.AddComponent<Engine::Image>();
    background.SetColor(kButtonColor);
    fields.button = object.AddComponent<Engine::Button>();
    fields.cover =
        Child(object.GetTransform(), "Cover", {0.0f, 60.0f}, {320.0f, 320.0f}).AddComponent<Engine::Image>();
    // The badge sits on the cover's lower right corner; the card shows it only for a best record.
    fields.rank =
        Child(object.GetTransform(), "Rank", {112.0f, -52.0f}, {88.0f, 88.0f}).AddComponent<Engine::Image>();
    fields.songTitle = AddLabel(object.GetTransform(), "Title", {0.0f, -130.0f}, {340.0f, 44.0f}, 32.0f);
    fields.artist = AddLabel(object.GetTransform(), "Artist", {0.0f, -170.0f}, {340.0f, 32.0f}, 24.0f);
    fields.bestScore =
        AddLabel(object.GetTransform(), "Best Score", {-80.0f, -210.0f}, {170.0f, 32.0f}, 24.0f);
    fields.bestAccuracy =
        AddLabel(object.GetTransform(), "Best Accuracy", {80.0f, -210.0f}, {170.0f, 32.0f}, 24.0f);
    // The label art carries the difficulty's name on its left and leaves its darker right end for
    // the number, which is drawn over it.
    fields.DifficultyLabelBG =
        Child(object.GetTransform(), "Difficulty Label", {40.0f, 200.0f}, {240.0f, 60.0f})
            .AddComponent<Engine::Image>();
    fields.displayedDifficultyValue =
        AddLabel(object.GetTransform(), "Difficulty", {130.0f, 200.0f}, {80.0f, 48.0f}, 36.0f);
    // Without the scene's labels the array stays empty, and SetFields refuses the card.
    if (const DifficultyLabelSprites* sprites = labels.Get())
        fields.DifficultyLabel = sprites->Sprites();
    // This cast is unchecked too, and holds only because the root was created with a RectTransform
    // above.
    fields.rectTransform = static_cast<Engine::RectTransform*>(&object.GetTransform());
    fields.canvasGroup = object.AddComponent<Engine::CanvasGroup>();
    card.SetFields(std::move(fields));
    return object;
}

// Builds the panel with one button, label, decoration and order indicator per sort key. The
// manager must already exist, since the panel stores a handle to it, but its own fields may still
// be unset.
SongSortPanel& BuildSortPanel(Engine::Transform& parent, ScrollManager& manager) {
    Engine::GameObject& object = Child(parent, "Sort Panel", {0.0f, 0.0f}, {1200.0f, 700.0f});
    // Switched off before the panel component is added, so its Awake() and OnEnable() wait until
    // the panel is first opened. Awake() reads the fields that are set only at the end of this
    // function.
    object.SetActive(false);
    object.AddComponent<Engine::Image>().SetColor({0.05f, 0.06f, 0.1f, 0.95f});
    SongSortPanel& panel = object.AddComponent<SongSortPanel>();
    SongSortPanel::Fields fields;
    fields.scrollManager = manager;
    // Each pass appends one entry to each of the four arrays, and the index equals the sort key's
    // value. The panel casts a clicked button's index back to a key, so this order must stay that
    // of the enum.
    for (std::size_t i = 0; i < kSongSortKeyNames.size(); ++i) {
        const std::string name(kSongSortKeyNames[i]);
        // Three columns 350 apart and rows 160 apart; i / 3 is an integer division that gives the
        // row. For i = 4, "Duration", column and row are both 1, so x = -350 + 350 = 0 and y = 150
        // - 160 = -10.
        const Engine::Vector2 position{-350.0f + 350.0f * static_cast<float>(i % 3),
                                       150.0f - 160.0f * (i / 3)};
        Engine::Button& button =
            AddButton(object.GetTransform(), "Sort " + name, name, position, {300.0f, 110.0f});
        fields.sortButtons.push_back(button);
        fields.sortLabels.push_back(button.GetGameObject().GetComponentInChildren<Engine::Label>());
        Engine::Image& decoration =
            Child(button.GetGameObject().GetTransform(), "Decoration", {0.0f, -50.0f}, {260.0f, 6.0f})
                .AddComponent<Engine::Image>();
        // The decoration lies over the button's face, so it is kept from taking the pointer there.
        // The order indicator below gets the same setting.
        decoration.SetRaycastTarget(false);
        fields.sortDecorations.push_back(decoration);
        Engine::Image& indicator =
            Child(button.GetGameObject().GetTransform(), "Order", {120.0f, 0.0f}, {30.0f, 30.0f})
                .AddComponent<Engine::Image>();
        indicator.SetRaycastTarget(false);
        fields.orderIndicators.push_back(indicator);
    }
    Engine::GameObject& search = Child(object.GetTransform(), "Search", {0.0f, -220.0f}, {900.0f, 80.0f});
    search.AddComponent<Engine::Image>().SetColor(kButtonColor);
    Engine::TextField& field = search.AddComponent<Engine::TextField>();
    field.SetTextLabel(&AddLabel(search.GetTransform(), "Search Text", {0.0f, 0.0f}, {880.0f, 70.0f}, 36.0f));
    fields.searchInput = field;
    fields.closeButton =
        AddButton(object.GetTransform(), "Close Sort", "Close", {520.0f, 300.0f}, {140.0f, 70.0f});
    // Throws if one of the four arrays is shorter than the list of keys; the loop above fills them
    // to exactly that length.
    panel.SetFields(std::move(fields));
    return panel;
}

}  // namespace

void SongSelectSceneBuilder::Register() {
    Engine::SceneRegistry::Register(std::string(GameFlow::SceneNames::SongSelectScene),
                                    [](Engine::Scene) { Build(); });
}

void SongSelectSceneBuilder::Build() {
    Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>().SetBackgroundColor(kBackground);
    Engine::GameObject::Create("Event System").AddComponent<Engine::EventSystem>();
    auto& canvas = Engine::Canvas::CreateOverlay("Song Select Canvas");
    Engine::GameObject& canvas_object = canvas.GetGameObject();
    Engine::Transform& root = canvas_object.GetTransform();

    // Built inactive, so every component wakes once its fields are set.
    Engine::GameObject& content = Child(root, "Content", {0.0f, 0.0f}, {1920.0f, 1080.0f});
    content.SetActive(false);
    ScrollManager::Fields fields;
    fields.contentCanvasGroup = content.AddComponent<Engine::CanvasGroup>();

    Engine::GameObject& cards = Child(content.GetTransform(), "Song Cards", {0.0f, 60.0f}, {1920.0f, 560.0f});
    Engine::Scroller& scroller = cards.AddComponent<Engine::Scroller>();
    // The scroller and the carousel are separate components on one object, and each has its own
    // looping setting. Change both together.
    scroller.SetLooping(true);
    SongCardScroller& carousel = cards.AddComponent<SongCardScroller>();
    carousel.SetCellInterval(0.2f);
    carousel.SetLooping(true);
    // The carousel is wired in place through GetFields(), unlike the card, panel and manager,
    // which take a finished struct through SetFields().
    carousel.GetFields().scroller = scroller;
    const Engine::WeakHandle<DifficultyLabelSprites> labels =
        cards.AddComponent<DifficultyLabelSprites>(carousel);
    // The function holds its own copy of the weak handle, so it can build cards after Build() has
    // returned. If the label component is gone by then, BuildCard() sees a null handle and not a
    // dangling pointer.
    carousel.GetFields().cellTemplate.emplace(
        "Song Select/Song Card", [labels]() -> Engine::GameObject& { return BuildCard(labels); });
    fields.scroller = carousel;

    // The toggles are appended to difficultyToggles in this order, so index 0 is Illusion and
    // index 3 is Insane. Reordering the names changes what each index means to the manager.
    const char* const difficulties[] = {"Illusion", "Reality", "Veritas", "Insane"};
    // The row sits between Back and the gear and sort buttons at the top corners, clear of both.
    for (int i = 0; i < 4; ++i) {
        // A step of 270 with toggles 240 wide leaves gaps of 30: x runs -505, -235, 35, 305.
        Engine::GameObject& object =
            Child(content.GetTransform(), difficulties[i], {-505.0f + 270.0f * static_cast<float>(i), 440.0f},
                  {240.0f, 80.0f});
        Engine::Image& image = object.AddComponent<Engine::Image>();
        image.SetColor(kButtonColor);
        Engine::Toggle& toggle = object.AddComponent<Engine::Toggle>();
        toggle.SetTargetGraphic(&image);
        AddLabel(object.GetTransform(), std::string(difficulties[i]) + " Label", {0.0f, 0.0f},
                 {240.0f, 80.0f}, 36.0f, difficulties[i]);
        fields.difficultyToggles.push_back(toggle);
    }

    AddLabel(content.GetTransform(), "Song Select Title", {0.0f, 340.0f}, {800.0f, 72.0f}, 56.0f,
             "Song Select");
    // The four detail labels are 400 wide and their positions 400 apart, so they meet edge to
    // edge; a wider one would overlap its neighbour. They start with empty text.
    fields.songLength =
        AddLabel(content.GetTransform(), "Song Length", {-600.0f, -330.0f}, {400.0f, 48.0f}, 32.0f);
    fields.songBPM = AddLabel(content.GetTransform(), "Song BPM", {-200.0f, -330.0f}, {400.0f, 48.0f}, 32.0f);
    fields.chartDesigner =
        AddLabel(content.GetTransform(), "Chart Designer", {200.0f, -330.0f}, {400.0f, 48.0f}, 32.0f);
    fields.illustrator =
        AddLabel(content.GetTransform(), "Illustrator", {600.0f, -330.0f}, {400.0f, 48.0f}, 32.0f);

    fields.prevCellButton =
        AddButton(content.GetTransform(), "Previous Song", "<", {-880.0f, 60.0f}, {100.0f, 160.0f});
    fields.nextCellButton =
        AddButton(content.GetTransform(), "Next Song", ">", {880.0f, 60.0f}, {100.0f, 160.0f});
    fields.backButton = AddButton(content.GetTransform(), "Back", "Back", {-840.0f, 470.0f}, {200.0f, 90.0f});
    fields.homeButton =
        AddButton(content.GetTransform(), "Home", "Home", {-840.0f, -470.0f}, {200.0f, 90.0f});
    fields.filterButton =
        AddButton(content.GetTransform(), "Sort", "Sort", {840.0f, 470.0f}, {200.0f, 90.0f});
    // No reference to this button goes into the manager's fields; the SettingButton component on
    // the same object is all that is attached to it here.
    AddButton(content.GetTransform(), "Settings", "Settings", {620.0f, 470.0f}, {200.0f, 90.0f})
        .GetGameObject()
        .AddComponent<SettingButton>();

    // Sits on an object of its own outside the canvas and keeps its default field values, such as
    // the 0.35 second debounce.
    fields.songPreview = Engine::GameObject::Create("Song Preview").AddComponent<SongPreviewPlayer>();

    // Manager and panel refer to each other, which fixes the order: create the manager, build the
    // panel with a handle to it, then move the fields, now including the panel, into the manager.
    // The panel hangs from the canvas root and not from the content, so it stays outside the
    // content's CanvasGroup.
    ScrollManager& manager = Engine::GameObject::Create("Scroll Manager").AddComponent<ScrollManager>();
    fields.filterCanvas = BuildSortPanel(root, manager);
    manager.SetFields(std::move(fields));
    // Comes last because activation wakes the components under the content. By now the carousel
    // has its scroller and card template, and the manager has its references.
    content.SetActive(true);
}

}  // namespace Lumivane::Scenes::SongSelectScene

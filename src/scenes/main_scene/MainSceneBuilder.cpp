/*
 * Assembles the main screen in code: a camera, an event system and one overlay canvas, under which
 * helper functions lay out the video, the character, the profile and the buttons. Widgets that a
 * controller needs are noted in that controller's Fields, which are moved into the component at
 * the end, so nothing may be added to them after that. Positions and sizes are canvas units
 * relative to the parent. Register leaves a callback with the scene registry that runs Build.
 */
#include "scenes/main_scene/MainSceneBuilder.h"
#include "prefabs/settings/SettingButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "prefabs/settings/SettingButton.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/main_scene/MainSceneCharacterManager.h"
#include "scenes/main_scene/MainSceneManager.h"
#include "scenes/main_scene/Profile.h"
#include "scenes/main_scene/TriangleAndRingDecoration.h"
#include "utilities/components/StreamingAssetsVideo.h"
#include "utilities/ui/RoundedRectGraphic.h"

namespace Lumivane::Scenes::MainScene {
namespace {

constexpr Engine::Color kBackground{0.02f, 0.03f, 0.06f, 1.0f};
constexpr Engine::Color kButtonFace{0.16f, 0.18f, 0.24f, 0.92f};
constexpr Engine::Color kPanel{0.06f, 0.08f, 0.14f, 0.85f};
constexpr Engine::Color kInk{0.94f, 0.96f, 1.0f, 1.0f};
constexpr Engine::Color kDim{0.72f, 0.78f, 0.88f, 1.0f};
constexpr Engine::Color kRing{0.55f, 0.75f, 1.0f, 0.7f};

// Returns the label with no text set, so that fixed captions can chain SetText and changing values
// can go into a controller's fields.
Engine::Label& Text(std::string_view name,
                    Engine::Transform& parent,
                    Engine::Vector2 position,
                    Engine::Vector2 size,
                    float font_size,
                    Engine::Color color = kInk,
                    Engine::HorizontalAlignment alignment = Engine::HorizontalAlignment::Left) {
    return Engine::Label::CreateChild(name, parent, position, size, font_size, color, alignment);
}

Engine::Button& MakeButton(std::string_view name,
                           std::string_view text,
                           Engine::Transform& parent,
                           Engine::Vector2 position,
                           Engine::Vector2 size) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(name, parent, position, size);
    Engine::Image& face = rect.GetGameObject().AddComponent<Engine::Image>();
    face.SetColor(kButtonFace);
    // The label has the button's own size and centred text, so the caption stays in the middle
    // whatever the button's size. The joined name is a temporary string that lives until this
    // statement ends, long enough for the string_view parameter.
    Text(std::string(name) + " Label", rect, {0, 0}, size, 40, kInk, Engine::HorizontalAlignment::Center)
        .SetText(text);
    Engine::Button& button = rect.GetGameObject().AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    return button;
}

// The video is shown through the Image on the same object, which the player is given as its
// target. The object covers the whole canvas, so Build makes it before the other widgets, which
// then lie over it.
Engine::VideoPlayer& BuildBackground(Engine::RectTransform& root) {
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Background Video", &root);
    static_cast<Engine::RectTransform&>(object.GetTransform()).StretchToParent();
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.SetRaycastTarget(false);
    Engine::VideoPlayer& player = object.AddComponent<Engine::VideoPlayer>();
    player.SetLooping(true);
    player.SetTargetImage(&image);
    Utilities::StreamingAssetsVideo& source = object.AddComponent<Utilities::StreamingAssetsVideo>();
    source.SetRelativePath(MainSceneBuilder::kBackgroundVideo);
    // The controller prepares and starts it, so the loading screen can wait for its first picture.
    source.SetPlayOnAwake(false);
    return player;
}

// The portrait and the info panel each put a CanvasGroup into fadeTargets, so each can fade as a
// whole with its children. The two buttons hang from the root instead and stay outside both
// groups.
void BuildCharacter(Engine::RectTransform& root) {
    MainSceneCharacterManager::Fields fields;
    Engine::RectTransform& portrait =
        Engine::RectTransform::CreateChild("Character", root, {420, -40}, {560, 840});
    fields.fadeTargets.push_back(portrait.GetGameObject().AddComponent<Engine::CanvasGroup>());
    Engine::Image& tachie =
        Engine::RectTransform::CreateChild("Character Tachie", portrait, {0, 0}, {560, 840})
            .GetGameObject()
            .AddComponent<Engine::Image>();
    tachie.SetRaycastTarget(false);
    // An Image without a picture draws as a plain rectangle, as the button faces do, so this one
    // stays off until it has something to show.
    tachie.SetEnabled(false);
    fields.tachie = tachie;

    Engine::RectTransform& info =
        Engine::RectTransform::CreateChild("Character Info", root, {-380, -300}, {760, 220});
    info.GetGameObject().AddComponent<Engine::Graphic>().SetColor(kPanel);
    fields.fadeTargets.push_back(info.GetGameObject().AddComponent<Engine::CanvasGroup>());
    fields.nameText = Text("Character Name", info, {0, 60}, {700, 70}, 52);
    Engine::Label& description = Text("Character Description", info, {0, -40}, {700, 120}, 30, kDim);
    // Text starts at the top of the box, so a short description stays close under the name.
    description.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
    fields.descriptionText = description;

    // The buttons sit side by side below the info panel: Change covers x -760 to -480 and Hide
    // -460 to -180, which leaves a gap of 20.
    fields.changeButton = MakeButton("Change Character", "Change", root, {-620, -470}, {280, 90});
    fields.hideButton = MakeButton("Hide Character", "Hide", root, {-320, -470}, {280, 90});
    Engine::GameObject::Create("Character Manager")
        .AddComponent<MainSceneCharacterManager>(std::move(fields));
}

void BuildDecoration(Engine::RectTransform& parent) {
    Engine::RectTransform& decoration =
        Engine::RectTransform::CreateChild("Triangle And Ring", parent, {-250, 0}, {120, 120});
    TriangleAndRingDecoration::Fields fields;
    // The face colour is fully transparent, so only the border shows. The corner radius scales
    // with the size: 112 gives 33.6 and 72 gives 21.6, which keeps the two rings the same shape.
    const auto ring = [&decoration](std::string_view name, float size, float border) -> Engine::Transform& {
        Engine::RectTransform& rect =
            Engine::RectTransform::CreateChild(name, decoration, {0, 0}, {size, size});
        auto& graphic = rect.GetGameObject().AddComponent<Utilities::UI::RoundedRectGraphic>();
        graphic.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        graphic.SetStyle(size * 0.3f, border, kRing);
        graphic.SetRaycastTarget(false);
        return rect;
    };
    fields.outerRingTransform = ring("Outer Ring", 112, 4);
    fields.innerRingTransform = ring("Inner Ring", 72, 3);
    fields.outerRingRotateSpeed = 30;
    fields.innerRingRotateSpeed = 45;
    decoration.GetGameObject().AddComponent<TriangleAndRingDecoration>(std::move(fields));
}

void BuildProfile(Engine::RectTransform& root) {
    Profile::Fields fields;
    Engine::RectTransform& profile =
        Engine::RectTransform::CreateChild("Profile", root, {-640, 430}, {600, 160});
    Engine::Image& bar = profile.GetGameObject().AddComponent<Engine::Image>();
    bar.SetColor(kPanel);
    bar.SetRaycastTarget(false);
    fields.statusBar = bar;
    BuildDecoration(profile);
    fields.userName = Text("User Name", profile, {60, 35}, {360, 60}, 44);
    fields.ratingValue = Text("Rating Value", profile, {60, -35}, {200, 60}, 40);
    Engine::RectTransform& panel =
        Engine::RectTransform::CreateChild("Rating Panel", profile, {220, -35}, {120, 50});
    Text("Rating Caption", panel, {0, 0}, {120, 50}, 26, kDim, Engine::HorizontalAlignment::Center)
        .SetText("RATING");
    fields.ratingPanel = panel.GetGameObject();
    // The button covers x 80 to 280 and the rating panel 160 to 280 at the same height, so with
    // both shown one would lie over the other.
    fields.loginButton = MakeButton("Profile Login", "Login", profile, {180, -35}, {200, 64});
    Engine::RectTransform& popup =
        Engine::RectTransform::CreateChild("Rating Change", profile, {120, -120}, {240, 60});
    popup.GetGameObject().AddComponent<Engine::Graphic>().SetColor(kPanel);
    fields.ratingChangeValue =
        Text("Rating Change Value", popup, {0, 0}, {240, 60}, 36, kInk, Engine::HorizontalAlignment::Center);
    fields.ratingChangePanel = popup.GetGameObject();
    popup.GetGameObject().SetActive(false);
    profile.GetGameObject().AddComponent<Profile>(std::move(fields));
}

}  // namespace

void MainSceneBuilder::Build() {
    auto& camera = Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
    camera.SetBackgroundColor(kBackground);
    Engine::GameObject::Create("Event System").AddComponent<Engine::EventSystem>();
    auto& canvas = Engine::Canvas::CreateOverlay("Main Canvas");
    auto& root = static_cast<Engine::RectTransform&>(canvas.GetGameObject().GetTransform());

    MainSceneManager::Fields fields;
    fields.backgroundVideo = BuildBackground(root);
    BuildCharacter(root);
    BuildProfile(root);
    fields.songsButton = MakeButton("Songs", "Songs", root, {700, -420}, {380, 130});
    // The scene manager gets no reference to this button; the SettingButton component on the same
    // object goes with it instead.
    MakeButton("Settings", "Settings", root, {800, 470}, {220, 90})
        .GetGameObject()
        .AddComponent<SettingButton>();
    // Made last, when the video player and the songs button it receives exist.
    Engine::GameObject::Create("Main Scene Manager").AddComponent<MainSceneManager>(std::move(fields));
}

// Nothing is built at registration. The lambda ignores the scene it is handed, as Build creates
// its objects without naming one.
void MainSceneBuilder::Register() {
    Engine::SceneRegistry::Register(std::string(GameFlow::SceneNames::MainScene),
                                    [](Engine::Scene) { Build(); });
}

}  // namespace Lumivane::Scenes::MainScene

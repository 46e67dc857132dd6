/*
 * Builds the in-play HUD under the given canvas and hands its widgets to the services: score,
 * accuracy and health to the score service, the combo text to the combo service, difficulty and
 * title to the metadata service. Each top-level element is anchored to a corner or edge of the
 * canvas, so it keeps its distance from there when the canvas changes size. The labels and bars
 * opt out of raycasts, so they do not catch pointer input meant for what lies behind them.
 */
#include "scenes/gameplay_scene/HudSceneData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "gameplay/combo/ComboService.h"
#include "gameplay/hud/MetadataService.h"
#include "gameplay/score/ScoreService.h"
#include "gameplay/utility/HorizontalMarquee.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

constexpr float kMargin = 48.0f;
// Score and accuracy end left of the pause button in the top right corner.
constexpr float kScoreRight = 200.0f;
constexpr Engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kAccuracyColor{0.78f, 0.88f, 1.0f, 1.0f};
constexpr Engine::Color kHealthBackground{1.0f, 1.0f, 1.0f, 0.18f};
constexpr Engine::Color kHealthFill{0.35f, 0.9f, 1.0f, 1.0f};
constexpr Engine::Vector2 kSongInfoSize{640.0f, 96.0f};

// Position is the offset from the anchor point to the pivot, with y growing upwards. The health
// bar, for example, has anchor and pivot {0, 1} and position {48, -48}, so its top left corner
// lies 48 right of and 48 below the canvas's top left corner.
struct Placement {
    Engine::Vector2 anchor;
    Engine::Vector2 pivot;
    Engine::Vector2 position;
    Engine::Vector2 size;
};

Engine::RectTransform& MakeRect(std::string_view name,
                                Engine::Transform& parent,
                                const Placement& placement) {
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>(name, &parent);
    // The cast holds because the object was created with a RectTransform as its transform.
    auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
    // The same point serves as minimum and maximum anchor, so the size delta is the element's
    // actual size and does not grow with the parent.
    rect.SetAnchorsAndPivot(placement.anchor, placement.anchor, placement.pivot);
    rect.SetSizeDelta(placement.size);
    rect.SetAnchoredPosition(placement.position);
    return rect;
}

Engine::Label& MakeLabel(std::string_view name,
                         Engine::Transform& parent,
                         const Placement& placement,
                         float font_size,
                         Engine::HorizontalAlignment alignment,
                         Engine::Color color) {
    Engine::Label& label = MakeRect(name, parent, placement).GetGameObject().AddComponent<Engine::Label>();
    label.SetFontSize(font_size);
    label.SetAlignment(alignment, Engine::VerticalAlignment::Middle);
    label.SetWrapping(false);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

Engine::Image& MakeBar(std::string_view name, Engine::Transform& parent, Engine::Color color) {
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>(name, &parent);
    static_cast<Engine::RectTransform&>(object.GetTransform()).StretchToParent();
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// A bar the player reads but cannot drag: a faint track and a fill from the left.
Engine::Slider& MakeHealthSlider(Engine::Transform& canvas) {
    Engine::RectTransform& rect =
        MakeRect(HudSceneData::kHealthName, canvas, {{0, 1}, {0, 1}, {kMargin, -kMargin}, {480, 16}});
    MakeBar("Background", rect, kHealthBackground);
    // The fill gets a stretched area of its own beside the track, so resizing the fill leaves the
    // background at full width.
    Engine::GameObject& fill_area = Engine::GameObject::Create<Engine::RectTransform>("Fill Area", &rect);
    static_cast<Engine::RectTransform&>(fill_area.GetTransform()).StretchToParent();
    Engine::Image& fill = MakeBar("Fill", fill_area.GetTransform(), kHealthFill);
    Engine::Slider& slider = rect.GetGameObject().AddComponent<Engine::Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(&fill.GetRectTransform());
    // The bar starts full, and setting it without notification keeps this from being reported as a
    // change of value.
    slider.SetValueWithoutNotify(1.0f);
    return slider;
}

}  // namespace

void HudSceneData::Populate(Engine::Transform& canvas,
                            Gameplay::Score::ScoreService& score,
                            Gameplay::Combo::ComboService& combo,
                            Gameplay::Hud::MetadataService& metadata) {
    using Engine::HorizontalAlignment;
    // The score covers 28 to 108 below the top edge and the accuracy starts at 108, so the two
    // stack without a gap; a new score height or offset means moving the accuracy too.
    score.SetScoreText(&MakeLabel(kScoreName, canvas, {{1, 1}, {1, 1}, {-kScoreRight, -28}, {520, 80}}, 64,
                                  HorizontalAlignment::Right, kTextColor));
    score.SetAccText(&MakeLabel(kAccuracyName, canvas, {{1, 1}, {1, 1}, {-kScoreRight, -108}, {520, 48}}, 36,
                                HorizontalAlignment::Right, kAccuracyColor));
    score.SetHealthSlider(&MakeHealthSlider(canvas));
    // Pivoted at its middle, so the punch grows it about its centre.
    combo.SetComboText(&MakeLabel(kComboName, canvas, {{0.5f, 1}, {0.5f, 0.5f}, {0, -96}, {480, 112}}, 96,
                                  HorizontalAlignment::Center, kTextColor));

    // The block's height of 96 is shared exactly by its two rows: 40 for the difficulty at the top
    // and 56 for the title viewport at the bottom.
    Engine::RectTransform& song_info =
        MakeRect("Song Info", canvas, {{0, 0}, {0, 0}, {kMargin, 40}, kSongInfoSize});
    metadata.SetDifficultyText(&MakeLabel(kDifficultyName, song_info,
                                          {{0, 1}, {0, 1}, {0, 0}, {kSongInfoSize.x, 40}}, 30,
                                          HorizontalAlignment::Left, kAccuracyColor));
    Engine::RectTransform& viewport =
        MakeRect(kTitleViewportName, song_info, {{0, 0}, {0, 0}, {0, 0}, {kSongInfoSize.x, 56}});
    // Labels made here do not wrap, so a long title stays on one line and the mask cuts off
    // whatever reaches past the 640 wide viewport.
    viewport.GetGameObject().AddComponent<Engine::RectMask>();
    Engine::Label& title =
        MakeLabel(kTitleName, viewport, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {kSongInfoSize.x, 56}}, 44,
                  HorizontalAlignment::Left, kTextColor);
    // Attached to the label and not to the viewport, which keeps the mask apart from the text it
    // clips.
    title.GetGameObject().AddComponent<Utility::HorizontalMarquee>();
    metadata.SetSongTitleText(&title);
}

}  // namespace Lumivane::Scenes::GameplayScene

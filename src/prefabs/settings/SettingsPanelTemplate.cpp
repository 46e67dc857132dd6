/*
 * Builds the whole settings window in code as a tree of UI objects and hands it to a new
 * SettingsPanel. Build lays down canvas, backdrop, window, tabs and rows in that order. The
 * helpers nest: each row helper calls MakeRow for the rectangle and title, adds its widgets as
 * children, and puts the row's component on the row object last, once the widgets it refers to
 * exist. Nothing here loads a value, reacts to input or hides a tab; the references collected in
 * SettingsPanel::Fields link the tree to the code that does. Register offers Build as a template
 * factory.
 */
#include "prefabs/settings/SettingsPanelTemplate.h"

#include <string>

#include "engine/core/TemplateRegistry.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "prefabs/settings/SettingButton.h"
#include "prefabs/settings/SettingsPanel.h"
#include "utilities/i18n/I18NComponent.h"

namespace Lumivane::Prefabs::Settings {
namespace {

constexpr Engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// Opaque, unlike kDim, so the scene shows through around the window but not behind its text.
constexpr Engine::Color kWindow{0.06f, 0.08f, 0.14f, 1.0f};
constexpr Engine::Color kFace{1.0f, 1.0f, 1.0f, 0.14f};
constexpr Engine::Color kTrack{1.0f, 1.0f, 1.0f, 0.2f};
constexpr Engine::Color kAccent{0.45f, 0.75f, 1.0f, 1.0f};
constexpr Engine::Color kTabOn{1.0f, 1.0f, 1.0f, 0.92f};

// Rows are 100 high at a spacing of 104, which leaves gaps of 4. Row 4, the lowest in use, is
// centred at 200 - 4 * 104 = -216 and ends at -266, inside the rows area, whose height of 560
// reaches down to -280. A sixth row would be centred at -320 and fall outside it.
constexpr float kRowWidth = 900.0f;
constexpr float kRowHeight = 100.0f;
constexpr float kRowSpacing = 104.0f;
constexpr float kFirstRowY = 200.0f;
constexpr float kControlHeight = 64.0f;
constexpr float kFontSize = 32.0f;

// An empty key leaves the label without a localisation component, so it shows only what code sets.
// Row values, captions and the plus and minus signs rely on that; with a key, the given text is
// just the label's first content.
Engine::Label& Text(std::string_view name,
                    Engine::Transform& parent,
                    Engine::Vector2 position,
                    Engine::Vector2 size,
                    std::string_view key,
                    std::string_view text,
                    Engine::HorizontalAlignment alignment = Engine::HorizontalAlignment::Center) {
    Engine::Label& label =
        Engine::Label::CreateChild(name, parent, position, size, kFontSize, kInk, alignment);
    label.SetText(text);
    if (!key.empty())
        label.GetGameObject().AddComponent<Utilities::I18N::I18NComponent>().SetKey(std::string(key));
    return label;
}

// The face both draws the object and serves as its pointer target, so a part laid over a control
// has to switch its raycast target off.
Engine::Graphic& Face(Engine::RectTransform& rect, Engine::Color color) {
    Engine::Graphic& face = rect.GetGameObject().AddComponent<Engine::Graphic>();
    face.SetColor(color);
    return face;
}

// The caption is named after the button, as in "NoteSpeed Plus Label". The optional out parameter
// receives it for callers that must change the caption later, and is not touched when null.
Engine::Button& MakeButton(std::string_view name,
                           Engine::Transform& parent,
                           Engine::Vector2 position,
                           Engine::Vector2 size,
                           std::string_view key,
                           std::string_view text,
                           Engine::Label** label = nullptr) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(name, parent, position, size);
    Engine::Graphic& face = Face(rect, kFace);
    Engine::Label& caption = Text(std::string(name) + " Label", rect, {0, 0}, size, key, text);
    if (label != nullptr)
        *label = &caption;
    Engine::Button& button = rect.GetGameObject().AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    return button;
}

// One row of a tab: a rectangle across the rows area at its place in the tab, with its title.
struct Row {
    // Both pointers are borrowed from the object tree and set by MakeRow. A Row is used only while
    // its row is being built.
    Engine::RectTransform* rect;
    Engine::Label* title;
};

// The index counts from the top of the row's own tab, not of the whole panel. All tabs share one
// content parent, so rows with the same index in different tabs lie on the same spot, and only one
// tab's rows may be active at a time.
Row MakeRow(std::string_view name,
            Engine::Transform& content,
            int index,
            std::string_view key,
            std::string_view title) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(
        name, content, {0, kFirstRowY - kRowSpacing * static_cast<float>(index)}, {kRowWidth, kRowHeight});
    // Centred at -300 with a width of 300, the title covers -450 to -150, the left third of the
    // row. Controls have to start to the right of -150.
    Engine::Label& label = Text(std::string(name) + " Title", rect, {-300, 0}, {300, kRowHeight}, key, title,
                                Engine::HorizontalAlignment::Left);
    return {&rect, &label};
}

// Filled by position at the call sites, so swapping two of the floats still compiles. {false, 1,
// 0.5f, 20.0f, 0.1f} means fractions with one decimal place, from 0.5 to 20 in steps of 0.1.
struct SliderShape {
    bool whole;
    int decimals;
    float min;
    float max;
    float increment;
};

// The parts run from left to right as minus, track, plus and number field. The shape is only
// stored in the row's fields here; SettingsSlider::Awake applies the range and the whole-number
// mode to the slider and sets the field's content type.
SettingsSlider& MakeSlider(std::string_view setting,
                           Engine::Transform& content,
                           int index,
                           std::string_view key,
                           std::string_view title,
                           SliderShape shape) {
    // A string_view cannot be joined with +, hence the copy. The joined names are temporaries that
    // last until the end of the statement, so a helper must not keep a view of one.
    const std::string name(setting);
    const Row row = MakeRow(name + " Row", content, index, key, title);
    SettingsSlider::Fields fields;
    // Repeats the text of the title label because SettingsSlider::Awake writes titleText into that
    // label; left empty, it would blank the title.
    fields.titleText = std::string(title);
    fields.titleTMPText = row.title;
    // Minus covers -135 to -65, the track -30 to 230, plus 255 to 325 and the number field 340 to
    // 450, which is the row's right edge. Widening one part means moving its neighbours.
    fields.minusButton = &MakeButton(name + " Minus", *row.rect, {-100, 0}, {70, kControlHeight}, "", "-");
    fields.plusButton = &MakeButton(name + " Plus", *row.rect, {290, 0}, {70, kControlHeight}, "", "+");

    Engine::RectTransform& track =
        Engine::RectTransform::CreateChild(name + " Slider", *row.rect, {100, 0}, {260, 40});
    Engine::Graphic& track_face = Face(track, kTrack);
    Engine::RectTransform& fill = Engine::RectTransform::CreateChild(name + " Fill", track, {0, 0}, {0, 0});
    // Pinned to the left edge over the full height of the track, with no width of its own; the
    // slider receives it below as its fill.
    fill.SetAnchorsAndPivot({0, 0}, {0, 1}, {0.5f, 0.5f});
    // The fill and the handle let pointer input through to the track, which carries the Slider
    // component and its target graphic.
    Face(fill, kAccent).SetRaycastTarget(false);
    Engine::RectTransform& handle =
        Engine::RectTransform::CreateChild(name + " Handle", track, {0, 0}, {24, 56});
    Face(handle, kInk).SetRaycastTarget(false);
    Engine::Slider& slider = track.GetGameObject().AddComponent<Engine::Slider>();
    slider.SetTargetGraphic(&track_face);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    fields.slider = &slider;

    Engine::RectTransform& box =
        Engine::RectTransform::CreateChild(name + " Field", *row.rect, {395, 0}, {110, kControlHeight});
    Engine::Graphic& box_face = Face(box, kFace);
    Engine::TextField& field = box.GetGameObject().AddComponent<Engine::TextField>();
    field.SetTargetGraphic(&box_face);
    field.SetTextLabel(&Text(name + " Value", box, {0, 0}, {110, kControlHeight}, "", ""));
    fields.valueInputField = &field;

    fields.sliderWholeNumbers = shape.whole;
    fields.sliderDecimalPlaces = shape.decimals;
    fields.sliderMinValue = shape.min;
    fields.sliderMaxValue = shape.max;
    fields.incrementValue = shape.increment;
    return row.rect->GetGameObject().AddComponent<SettingsSlider>(std::move(fields));
}

SettingsToggle& MakeToggle(std::string_view setting,
                           Engine::Transform& content,
                           int index,
                           std::string_view key,
                           std::string_view title) {
    const std::string name(setting);
    const Row row = MakeRow(name + " Row", content, index, key, title);
    Engine::RectTransform& rect =
        Engine::RectTransform::CreateChild(name + " Toggle", *row.rect, {60, 0}, {180, kControlHeight});
    Engine::Graphic& face = Face(rect, kFace);
    Engine::RectTransform& check = Engine::RectTransform::CreateChild(name + " Check", rect, {0, 0}, {0, 0});
    // Covers the whole toggle, so the on state tints the full face instead of drawing a small
    // mark.
    check.StretchToParent();
    Engine::Graphic& check_face = Face(check, kAccent);
    check_face.SetRaycastTarget(false);
    Engine::Label& value = Text(name + " Value", rect, {0, 0}, {180, kControlHeight}, "", "");
    Engine::Toggle& toggle = rect.GetGameObject().AddComponent<Engine::Toggle>();
    toggle.SetTargetGraphic(&face);
    toggle.SetCheckGraphic(&check_face);
    SettingsToggle::Fields fields;
    fields.titleText = std::string(title);
    fields.titleTMPText = row.title;
    fields.toggle = &toggle;
    fields.valueTMPText = &value;
    return row.rect->GetGameObject().AddComponent<SettingsToggle>(std::move(fields));
}

// Takes the options by value and moves them into the row's fields, so a caller can pass a
// temporary list. The caption starts empty and without a key, as it has to follow the chosen
// option.
SettingsDropdown& MakeDropdown(std::string_view setting,
                               Engine::Transform& content,
                               int index,
                               std::string_view key,
                               std::string_view title,
                               std::vector<DropdownOption> options) {
    const std::string name(setting);
    const Row row = MakeRow(name + " Row", content, index, key, title);
    Engine::RectTransform& rect =
        Engine::RectTransform::CreateChild(name + " Dropdown", *row.rect, {150, 0}, {360, kControlHeight});
    Engine::Graphic& face = Face(rect, kFace);
    Engine::Label& caption = Text(name + " Caption", rect, {0, 0}, {360, kControlHeight}, "", "");
    Engine::Dropdown& dropdown = rect.GetGameObject().AddComponent<Engine::Dropdown>();
    dropdown.SetTargetGraphic(&face);
    dropdown.SetCaption(&caption);
    dropdown.SetItemHeight(kControlHeight);
    SettingsDropdown::Fields fields;
    fields.titleText = std::string(title);
    fields.titleTMPText = row.title;
    fields.dropdown = &dropdown;
    fields.dropdownOptions = std::move(options);
    return row.rect->GetGameObject().AddComponent<SettingsDropdown>(std::move(fields));
}

SettingsButton& MakeActionRow(std::string_view name,
                              Engine::Transform& content,
                              int index,
                              std::string_view key,
                              std::string_view title,
                              std::string_view label_key,
                              std::string_view label_text) {
    const Row row = MakeRow(std::string(name) + " Row", content, index, key, title);
    // MakeButton fills this in before it returns, so the row can hold the caption as well as the
    // button.
    Engine::Label* label = nullptr;
    Engine::Button& button = MakeButton(std::string(name) + " Button", *row.rect, {150, 0},
                                        {360, kControlHeight}, label_key, label_text, &label);
    SettingsButton::Fields fields;
    fields.titleText = std::string(title);
    fields.titleTMPText = row.title;
    fields.button = &button;
    fields.labelTMPText = label;
    fields.labelText = std::string(label_text);
    return row.rect->GetGameObject().AddComponent<SettingsButton>(std::move(fields));
}

// Pairs a text field with a button for confirming the entry; both go to the row component, which
// decides what confirming does.
SettingsInputField& MakeInputRow(std::string_view setting,
                                 Engine::Transform& content,
                                 int index,
                                 std::string_view key,
                                 std::string_view title) {
    const std::string name(setting);
    const Row row = MakeRow(name + " Row", content, index, key, title);
    Engine::RectTransform& box =
        Engine::RectTransform::CreateChild(name + " Field", *row.rect, {80, 0}, {300, kControlHeight});
    Engine::Graphic& box_face = Face(box, kFace);
    Engine::TextField& field = box.GetGameObject().AddComponent<Engine::TextField>();
    field.SetTargetGraphic(&box_face);
    field.SetCharacterLimit(24);
    field.SetTextLabel(&Text(name + " Value", box, {0, 0}, {300, kControlHeight}, "", ""));
    SettingsInputField::Fields fields;
    fields.titleText = std::string(title);
    fields.titleTMPText = row.title;
    fields.inputField = &field;
    fields.verifyButton =
        &MakeButton(name + " Verify", *row.rect, {330, 0}, {140, kControlHeight}, "settings.verify", "OK");
    return row.rect->GetGameObject().AddComponent<SettingsInputField>(std::move(fields));
}

// Tabs stand in a column at the window's left: 80 high, 100 apart, centred at 180, 80, -20 and
// -120. They cover -580 to -380 across, clear of the rows area, which starts at 120 - 450 = -330.
Engine::Toggle& MakeTab(std::string_view name,
                        Engine::Transform& parent,
                        Engine::ToggleGroup& group,
                        int index,
                        std::string_view key,
                        std::string_view text) {
    Engine::RectTransform& rect = Engine::RectTransform::CreateChild(
        name, parent, {-480, 180 - 100 * static_cast<float>(index)}, {200, 80});
    Engine::Graphic& face = Face(rect, kFace);
    Engine::RectTransform& check =
        Engine::RectTransform::CreateChild(std::string(name) + " Check", rect, {0, 0}, {0, 0});
    check.StretchToParent();
    // This face is nearly opaque white and the label starts in white ink, so the label needs
    // another colour while its tab is on. No colour is switched here.
    Engine::Graphic& check_face = Face(check, kTabOn);
    check_face.SetRaycastTarget(false);
    Text(std::string(name) + " Label", rect, {0, 0}, {200, 80}, key, text);
    Engine::Toggle& toggle = rect.GetGameObject().AddComponent<Engine::Toggle>();
    toggle.SetTargetGraphic(&face);
    toggle.SetCheckGraphic(&check_face);
    // Only the first tab starts on, matching the Basic tab that SettingsPanel starts with. The
    // state is set before the toggle joins the group, so the group gets one toggle that is on and
    // three that are off.
    toggle.SetIsOnWithoutNotify(index == 0);
    toggle.SetGroup(&group);
    return toggle;
}

// An empty object centred at 200 + 104 * 0.6 = 262.4. With a height of 8 it begins at 258.4, just
// above the first row's top edge at 250. Each tab has its own at the same place.
Engine::GameObject& Spacer(std::string_view name, Engine::Transform& content) {
    return Engine::RectTransform::CreateChild(name, content, {0, kFirstRowY + kRowSpacing * 0.6f},
                                              {kRowWidth, 8})
        .GetGameObject();
}

}  // namespace

Engine::GameObject& SettingsPanelTemplate::Build() {
    auto& canvas = Engine::Canvas::CreateOverlay("Settings Panel", kSortingOrder);
    Engine::GameObject& root_object = canvas.GetGameObject();
    // The cast is unchecked and relies on the canvas object having a RectTransform.
    auto& root = static_cast<Engine::RectTransform&>(root_object.GetTransform());

    SettingsPanel::Fields fields;
    fields.panelCanvasGroup = &root_object.AddComponent<Engine::CanvasGroup>();
    // Despite its name this is a plain dimming face. It is created before the window so that it
    // lies behind it.
    Engine::RectTransform& blur = Engine::RectTransform::CreateChild("Blur", root, {0, 0}, {0, 0});
    blur.StretchToParent();
    Face(blur, kDim);

    // SettingsPanel::Relayout fits a window of this same size, so the two must change together.
    // Fields carries neither the window nor the backdrop, although the panel keeps handles to
    // both; check how it finds them before renaming or moving either.
    Engine::RectTransform& window =
        Engine::RectTransform::CreateChild("Settings Window", root, {0, 0}, {1200, 675});
    Engine::RectTransform& background =
        Engine::RectTransform::CreateChild("Background", window, {0, 0}, {0, 0});
    background.StretchToParent();
    Face(background, kWindow);
    Text("Settings Title", window, {-380, 280}, {400, 80}, "settings.title", "Settings",
         Engine::HorizontalAlignment::Left);
    fields.exitButton =
        &MakeButton("Close Settings", window, {510, 280}, {140, 70}, "settings.close", "Close");

    // Stretched over the window only to hold the tabs and their group. It has no face, so it draws
    // nothing over the window.
    Engine::RectTransform& tabs = Engine::RectTransform::CreateChild("Tabs", window, {0, 0}, {0, 0});
    tabs.StretchToParent();
    Engine::ToggleGroup& group = tabs.GetGameObject().AddComponent<Engine::ToggleGroup>();
    fields.tabToggleGroup = &group;
    fields.basicTabToggle = &MakeTab("Basic Tab", tabs, group, 0, "settings.tab.basic", "Basic");
    fields.audioTabToggle = &MakeTab("Audio Tab", tabs, group, 1, "settings.tab.audio", "Audio");
    fields.graphicTabToggle = &MakeTab("Graphic Tab", tabs, group, 2, "settings.tab.graphic", "Graphic");
    fields.otherTabToggle = &MakeTab("Other Tab", tabs, group, 3, "settings.tab.other", "Other");

    Engine::RectTransform& content =
        Engine::RectTransform::CreateChild("Content", window, {120, -30}, {kRowWidth, 560});
    // A second group below the one on the root, so the rows can fade on a tab change while the
    // tabs, title and close button stay visible.
    fields.contentCanvasGroup = &content.GetGameObject().AddComponent<Engine::CanvasGroup>();
    fields.basicTabSpacer = &Spacer("Basic Spacer", content);
    fields.audioTabSpacer = &Spacer("Audio Spacer", content);
    fields.graphicTabSpacer = &Spacer("Graphic Spacer", content);
    fields.otherTabSpacer = &Spacer("Other Spacer", content);

    fields.noteSpeed = &MakeSlider("NoteSpeed", content, 0, "settings.note_speed", "Note speed",
                                   {false, 1, 0.5f, 20.0f, 0.1f});
    fields.offset =
        &MakeSlider("Offset", content, 1, "settings.offset", "Offset (ms)", {true, 0, -500.0f, 500.0f, 1.0f});
    fields.calibrationButton = &MakeActionRow("Calibration", content, 2, "settings.calibration",
                                              "Calibration", "settings.calibration.start", "Calibrate");
    // Chinese and Japanese share code points whose glyphs are drawn differently, so each of these
    // options asks for a font by language tag.
    Engine::Font* english = Engine::FontLibrary::Get("sans");
    fields.language = &MakeDropdown(
        "Language", content, 3, "settings.language", "Language",
        {{"english", "settings.language.english", english},
         {"mandarin", "settings.language.mandarin", Engine::FontLibrary::Get("sans:lang=zh-cn")},
         {"japanese", "settings.language.japanese", Engine::FontLibrary::Get("sans:lang=ja")}});

    // Shared by the four volume rows: whole numbers from 0 to 100 in steps of 1.
    const SliderShape volume{true, 0, 0.0f, 100.0f, 1.0f};
    fields.musicVolume =
        &MakeSlider("MusicVolume", content, 0, "settings.music_volume", "Music volume", volume);
    fields.bgmVolume =
        &MakeSlider("BGMVolume", content, 1, "settings.bgm_volume", "Menu music volume", volume);
    // The objects of this row are named after "EffectVolume", not after the field, so a script
    // looks for "EffectVolume Slider".
    fields.keyVolume =
        &MakeSlider("EffectVolume", content, 2, "settings.key_volume", "Hit sound volume", volume);
    fields.seVolume =
        &MakeSlider("SEVolume", content, 3, "settings.se_volume", "Sound effect volume", volume);
    fields.noteFxToggle = &MakeToggle("NoteFx", content, 4, "settings.note_fx", "Note effects");

    // Row indexes start again at 0 for this tab, and once more at the player name. The options
    // pass no font of their own, unlike the languages.
    fields.framerate = &MakeDropdown("FrameRate", content, 0, "settings.framerate", "Frame rate",
                                     {{"60", "settings.framerate.60", nullptr},
                                      {"120", "settings.framerate.120", nullptr},
                                      {"Unlimited", "settings.framerate.unlimited", nullptr}});
    fields.graphicQuality =
        &MakeDropdown("GraphicQuality", content, 1, "settings.graphic_quality", "Graphic quality",
                      {{"Low", "settings.quality.low", nullptr},
                       {"Medium", "settings.quality.medium", nullptr},
                       {"High", "settings.quality.high", nullptr}});
    fields.syncLineToggle = &MakeToggle("SyncLine", content, 2, "settings.sync_line", "Sync lines");

    fields.userName = &MakeInputRow("UserName", content, 0, "settings.user_name", "Player name");
    fields.tutorialButton = &MakeActionRow("Tutorial", content, 1, "settings.tutorial", "Tutorial",
                                           "settings.tutorial.start", "Play");
    fields.debugToggle = &MakeToggle("DebugOverlay", content, 2, "settings.debug", "Debug overlay");

    // Comes last because the fields are moved into the panel and have to be complete by then. They
    // are weak handles: the object tree owns the widgets, not the panel.
    root_object.AddComponent<SettingsPanel>(std::move(fields));
    return root_object;
}

// Passes the function, not a built object. The location constant comes from SettingButton, a
// different class from the row type SettingsButton, and registration has to precede the first
// lookup of that location.
void SettingsPanelTemplate::Register() {
    Engine::TemplateRegistry::Register(std::string(SettingButton::kTemplateLocation),
                                       &SettingsPanelTemplate::Build);
}

}  // namespace Lumivane::Prefabs::Settings

#include "UiTestSupport.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine::Testing {
namespace {

// The widget extras that settings rows are built from: radio toggles, number fields, press and
// release reports, and per-option fonts.
class RowWidgetTest : public WidgetTestBase {};

// Tabs as a group: tapping one switches the others off (each reporting once), tapping the one
// that is on leaves it on, and code can still switch every toggle off.
TEST_F(RowWidgetTest, AToggleGroupNeverLetsAClickSwitchAllOff) {
    GameObject& holder = GameObject::Create("Tabs");
    ToggleGroup& group = holder.AddComponent<ToggleGroup>();
    Toggle& first = MakeWidget<Toggle>("First", {-300, 0}, {200, 80});
    Toggle& second = MakeWidget<Toggle>("Second", {300, 0}, {200, 80});
    first.SetIsOnWithoutNotify(true);
    first.SetGroup(&group);
    second.SetGroup(&group);
    std::vector<std::string> changes;
    first.OnValueChanged().Add([&](bool on) { changes.push_back(on ? "first on" : "first off"); });
    second.OnValueChanged().Add([&](bool on) { changes.push_back(on ? "second on" : "second off"); });

    Tap({660, 540});
    EXPECT_TRUE(first.IsOn());
    EXPECT_TRUE(changes.empty());
    Tap({1260, 540});
    EXPECT_FALSE(first.IsOn());
    EXPECT_TRUE(second.IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"first off", "second on"}));
    first.SetIsOnWithoutNotify(true);
    EXPECT_FALSE(second.IsOn());
    EXPECT_EQ(changes.size(), 2u);

    first.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    group.SetAllowSwitchOff(true);
    Tap({660, 540});
    EXPECT_TRUE(first.IsOn());
    Tap({660, 540});
    EXPECT_FALSE(first.IsOn());
}

// Number fields take typed text only while it stays a number being written; text set from code
// is taken as it is.
TEST_F(RowWidgetTest, NumberFieldsFilterTypedText) {
    struct Case {
        TextField::ContentType type;
        std::vector<std::string> typed;
        std::string expected;
    };
    const std::vector<Case> cases{
        {TextField::ContentType::IntegerNumber, {"-12.5", "x3"}, "-1253"},
        {TextField::ContentType::IntegerNumber, {"NaN", "1e5", "+"}, "15"},
        {TextField::ContentType::DecimalNumber, {"+7.25.1"}, "+7.251"},
        {TextField::ContentType::DecimalNumber, {"Infinity", "-"}, "-"},
        {TextField::ContentType::Standard, {"NaN"}, "NaN"},
    };
    for (const Case& c : cases) {
        TextField& field = MakeWidget<TextField>("Field", {0, 0}, {400, 60});
        field.SetContentType(c.type);
        field.Focus();
        for (const std::string& text : c.typed)
            field.InsertText(text);
        EXPECT_EQ(field.Text(), c.expected) << c.typed.front();
        field.SetTextWithoutNotify("abc");
        EXPECT_EQ(field.Text(), "abc");
        Object::DestroyImmediate(field.GetGameObject());
    }
}

// A press and its release are reported even when the release is off the element (no click), and
// a press on a disabled element is reported too.
TEST_F(RowWidgetTest, SelectablesReportPressAndRelease) {
    Button& plus = MakeWidget<Button>("Plus", {0, 0}, {100, 100});
    std::vector<std::string> seen;
    plus.OnPressed().Add([&] { seen.push_back("down"); });
    plus.OnReleased().Add([&] { seen.push_back("up"); });
    plus.OnClick().Add([&] { seen.push_back("click"); });
    UpdateCanvases();
    events_->QueuePointer({1, {960, 540}, PointerPhase::Down});
    events_->QueuePointer({1, {960, 900}, PointerPhase::Move});
    events_->QueuePointer({1, {960, 900}, PointerPhase::Up});
    events_->ProcessQueued();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    plus.SetInteractable(false);
    Tap({960, 540});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "down", "up"}));
}

// The open list writes each option in its own font where one is set, else in the caption's.
TEST_F(RowWidgetTest, DropdownItemsUseTheirOptionFonts) {
    Dropdown& dropdown = MakeWidget<Dropdown>("Language", {0, 0}, {300, 60});
    GameObject& text = GameObject::Create<RectTransform>("Caption", &dropdown.GetTransform());
    Label& caption = text.AddComponent<Label>();
    Font* japanese = FontLibrary::Get("sans:lang=ja");
    dropdown.SetCaption(&caption);
    dropdown.SetOptions({"English", "日本語"});
    dropdown.SetOptionFonts({nullptr, japanese});
    Tap({960, 540});
    ASSERT_TRUE(dropdown.IsExpanded());
    std::vector<Font*> fonts;
    for (Label* label : canvas_->GetGameObject().GetComponentsInChildren<Label>())
        if (label->GetGameObject().Name() == "Item Label")
            fonts.push_back(label->GetFont());
    EXPECT_EQ(fonts, (std::vector<Font*>{caption.GetFont(), japanese}));
}

}  // namespace
}  // namespace Engine::Testing

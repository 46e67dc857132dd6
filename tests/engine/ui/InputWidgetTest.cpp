#include "UiTestSupport.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"

namespace Engine::Testing {
namespace {

class InputWidgetTest : public WidgetTestBase {
  protected:
    Label& MakeLabel(Transform& parent) {
        GameObject& object = GameObject::Create<RectTransform>("Text", &parent);
        static_cast<RectTransform&>(object.GetTransform()).StretchToParent();
        Label& label = object.AddComponent<Label>();
        label.SetRaycastTarget(false);
        return label;
    }
};

// A tapped field takes typed text up to its limit in code points (control characters dropped),
// backspaces whole code points, shows the text or the placeholder, and reports the end of the
// edit when another field takes the focus.
TEST_F(InputWidgetTest, TextFieldEditsWhileFocused) {
    TextField& name = MakeWidget<TextField>("Name", {0, 0}, {400, 60});
    Label& label = MakeLabel(name.GetTransform());
    Label& placeholder = MakeLabel(name.GetTransform());
    name.SetTextLabel(&label);
    name.SetPlaceholder(&placeholder);
    name.SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    name.OnValueChanged().Add([&](std::string_view text) { changes.emplace_back(text); });
    name.OnEndEdit().Add([&](std::string_view text) { ends.emplace_back(text); });

    name.InsertText("ignored");
    EXPECT_TRUE(name.Text().empty());
    Tap({960, 540});
    ASSERT_TRUE(name.IsFocused());
    name.InsertText("ab\n");
    name.InsertText("日本語です");
    EXPECT_EQ(name.Text(), "ab日本語");
    EXPECT_EQ(label.Text(), "ab日本語");
    EXPECT_FALSE(placeholder.Enabled());
    name.Backspace();
    EXPECT_EQ(name.Text(), "ab日本");

    TextField& other = MakeWidget<TextField>("Other", {0, 200}, {400, 60});
    Tap({960, 740});
    EXPECT_TRUE(other.IsFocused());
    EXPECT_EQ(TextField::Focused(), &other);
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab日本語", "ab日本"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"ab日本"}));

    name.SetTextWithoutNotify("");
    EXPECT_TRUE(placeholder.Enabled());
    EXPECT_EQ(changes.size(), 3u);
}

// A password field's label only ever holds its mask, one character per code point, while the
// text stays in the field; a markup tag typed into a plain field is shown as typed.
TEST_F(InputWidgetTest, PasswordFieldShowsOnlyItsMask) {
    TextField& password = MakeWidget<TextField>("Password", {0, 0}, {400, 60});
    Label& label = MakeLabel(password.GetTransform());
    password.SetTextLabel(&label);
    password.SetContentType(TextField::ContentType::Password);
    std::vector<std::string> labels;
    Tap({960, 540});
    for (std::string_view typed : {"p", "äs", "s日", "<b>"}) {
        password.InsertText(typed);
        labels.push_back(label.Text());
    }
    password.Backspace();
    labels.push_back(label.Text());
    password.SetMaskCharacter("●x");
    labels.push_back(label.Text());
    EXPECT_EQ(password.Text(), "päss日<b");
    EXPECT_EQ(labels, (std::vector<std::string>{"*", "***", "*****", "********", "*******", "●●●●●●●"}));

    password.SetContentType(TextField::ContentType::Standard);
    EXPECT_EQ(label.Text(), "päss日<b");
    EXPECT_FALSE(label.Settings().rich_text);
}

// A tap opens the list below the dropdown; tapping an option selects it and closes the list,
// tapping beside the list closes it without a change.
TEST_F(InputWidgetTest, DropdownSelectsFromItsList) {
    Dropdown& dropdown = MakeWidget<Dropdown>("Language", {0, 0}, {300, 60});
    Label& caption = MakeLabel(dropdown.GetTransform());
    dropdown.SetCaption(&caption);
    dropdown.SetItemHeight(50);
    dropdown.SetOptions({"English", "中文", "日本語"});
    std::vector<int> changes;
    dropdown.OnValueChanged().Add([&](int index) { changes.push_back(index); });
    EXPECT_EQ(caption.Text(), "English");

    Tap({960, 540});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The dropdown's bottom is at y 510; rows of 50 follow downwards.
    Tap({960, 510 - 75});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(caption.Text(), "中文");
    Frames(1);

    Tap({960, 540});
    ASSERT_TRUE(dropdown.IsExpanded());
    Tap({100, 1000});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{1}));

    dropdown.SetOptions({"English"});
    EXPECT_EQ(dropdown.Value(), 0);
}

}  // namespace
}  // namespace Engine::Testing

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "prefabs/NoticePanel.h"
#include "prefabs/NoticePanelTemplate.h"
#include "prefabs/PrefabTest.h"

namespace Lumivane::Prefabs {
namespace {

using NoticePanelTest = Testing::PrefabTest;

// The text is shown as written: a CR LF pair becomes a line break with no CR left, a lone CR and
// markup stay, and text past the cap is cut before a character it would split.
TEST(NoticePanelText, IsPlainWithLineBreaksAndCapped) {
    EXPECT_EQ(NoticePanel::PlainText("Hello\r\nWorld"), "Hello\nWorld");
    EXPECT_EQ(NoticePanel::PlainText("a\rb <color=#FF0000>c</color>\r\n"), "a\rb <color=#FF0000>c</color>\n");

    const std::string ascii(NoticePanel::kMaxTextBytes + 10, 'x');
    EXPECT_EQ(NoticePanel::PlainText(ascii).size(), NoticePanel::kMaxTextBytes);
    // "é" is two bytes; one starting on the last kept byte is dropped whole.
    const std::string split = std::string(NoticePanel::kMaxTextBytes - 1, 'x') + "\xC3\xA9" + "tail";
    EXPECT_EQ(NoticePanel::PlainText(split), std::string(NoticePanel::kMaxTextBytes - 1, 'x'));
}

// A window larger than its parent is scaled down to fit; a smaller one is never scaled up, and
// without sizes the scale is 1.
TEST_F(NoticePanelTest, FitScalesDownNeverUp) {
    struct Case {
        Engine::Vector2 parent;
        Engine::Vector2 window;
        float scale;
    };
    for (const Case& c :
         {Case{{1000, 500}, {1500, 860}, 500.0f / 860.0f}, Case{{1000, 500}, {2000, 400}, 0.5f},
          Case{{1920, 1080}, {500, 200}, 1.0f}, Case{{0, 1080}, {3000, 200}, 1.0f}}) {
        Engine::GameObject& parent_object = Engine::GameObject::Create<Engine::RectTransform>("Parent");
        auto& parent = static_cast<Engine::RectTransform&>(parent_object.GetTransform());
        parent.SetSizeDelta(c.parent);
        Engine::GameObject& window_object =
            Engine::GameObject::Create<Engine::RectTransform>("Window", &parent);
        auto& window = static_cast<Engine::RectTransform&>(window_object.GetTransform());
        window.SetSizeDelta(c.window);
        NoticePanel::Fields fields;
        fields.window = &window;
        window_object.AddComponent<NoticePanel>(fields).Fit();
        EXPECT_FLOAT_EQ(window.LocalScale().x, c.scale);
        EXPECT_FLOAT_EQ(window.LocalScale().y, c.scale);
        Engine::Object::DestroyImmediate(parent_object);
    }
}

// The panel fades in with plain text; pressing the backdrop twice plays one sound, fades out and
// destroys the panel.
TEST_F(NoticePanelTest, ShowsTextAndClosesOnceFromTheBackdrop) {
    Engine::GameObject& root = Engine::Object::Instantiate(NoticePanelTemplate::kLocation);
    NoticePanel* panel = root.GetComponent<NoticePanel>();
    ASSERT_NE(panel, nullptr);
    const Engine::WeakHandle<Engine::GameObject> weak_root = &root;
    panel->ShowText("First line\r\nSecond <b>line</b>");
    Frames(30);
    Engine::Label* text = root.GetComponentInChildren<Engine::Label>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "First line\nSecond <b>line</b>");
    EXPECT_FALSE(text->Settings().rich_text);
    Engine::CanvasGroup* group = root.GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());

    std::vector<Engine::Button*> buttons = root.GetComponentsInChildren<Engine::Button>();
    ASSERT_EQ(buttons.size(), 1u);
    const Engine::WeakHandle<Engine::Button> backdrop = buttons.front();
    Press(backdrop);
    Frames(2);
    Press(backdrop);
    Frames(30);
    EXPECT_EQ(sounds_, 1);
    EXPECT_FALSE(weak_root.IsAlive());
}

}  // namespace
}  // namespace Lumivane::Prefabs

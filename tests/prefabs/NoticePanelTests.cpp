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

// The text is shown as written: CR LF pairs and lone CRs become line feeds, markup stays, and
// bytes that are not well-formed UTF-8 (a stray continuation, an overlong form, a surrogate, a cut
// sequence) each become U+FFFD while good characters pass.
TEST(NoticePanelText, IsPlainValidUtf8WithLineFeeds) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Hello\r\nWorld", "Hello\nWorld"},
        {"a\rb <color=#FF0000>c</color>\r\n", "a\nb <color=#FF0000>c</color>\n"},
        {"\r\r\n", "\n\n"},
        {"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x8E\xB5", "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x8E\xB5"},
        {"a\x80z", "a\xEF\xBF\xBDz"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"end\xE6\x97", "end\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoticePanel::PlainText(c.in), c.out) << c.in;
}

// A text past the cap ends after its last whole line that fits, followed by "…"; a text with no
// line break there is cut before a character it would split. Either way it stays within the cap.
TEST(NoticePanelText, LongTextIsCutAtALineEndWithAnEllipsis) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string line(99, 'x');
    std::string lines;
    while (lines.size() <= NoticePanel::kMaxTextBytes)
        lines += line + "\n";
    const std::string cut = NoticePanel::PlainText(lines);
    EXPECT_LE(cut.size(), NoticePanel::kMaxTextBytes);
    EXPECT_EQ(cut.substr(cut.size() - 4), "\n" + ellipsis);
    EXPECT_EQ((cut.size() - ellipsis.size()) % 100, 0u);

    const std::string split = std::string(NoticePanel::kMaxTextBytes - 4, 'x') + "\xC3\xA9" + "tail";
    EXPECT_EQ(NoticePanel::PlainText(split), std::string(NoticePanel::kMaxTextBytes - 4, 'x') + ellipsis);
    const std::string exact(NoticePanel::kMaxTextBytes, 'x');
    EXPECT_EQ(NoticePanel::PlainText(exact), exact);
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

// A long text is laid out in blocks of lines, one label each, stacked in the scroll content;
// only the blocks near the visible part are active, and scrolling brings the others in.
TEST_F(NoticePanelTest, LongTextShowsOnlyTheBlocksNearTheViewport) {
    Engine::GameObject& root = Engine::Object::Instantiate(NoticePanelTemplate::kLocation);
    NoticePanel* panel = root.GetComponent<NoticePanel>();
    ASSERT_NE(panel, nullptr);
    std::string text;
    for (int line = 0; line < 200; ++line)
        text += "Line " + std::to_string(line) + "\n";
    panel->ShowText(text);
    Frames(2);
    const auto& blocks = panel->Blocks();
    ASSERT_EQ(blocks.size(), 200 / NoticePanel::kLinesPerBlock);
    EXPECT_EQ(blocks.front().Get()->Text().substr(0, 7), "Line 0\n");
    EXPECT_EQ(blocks.back().Get()->Text().substr(0, 9), "Line 160\n");
    EXPECT_TRUE(blocks.front().Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(blocks.back().Get()->GetGameObject().ActiveSelf());

    auto* content = static_cast<Engine::RectTransform*>(blocks.back().Get()->GetTransform().Parent());
    const auto& last = static_cast<const Engine::RectTransform&>(blocks.back().Get()->GetTransform());
    content->SetAnchoredPosition({0.0f, -last.AnchoredPosition().y});
    Frames(1);
    EXPECT_TRUE(blocks.back().Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(blocks.front().Get()->GetGameObject().ActiveSelf());
    Engine::Object::DestroyImmediate(root);
}

}  // namespace
}  // namespace Lumivane::Prefabs

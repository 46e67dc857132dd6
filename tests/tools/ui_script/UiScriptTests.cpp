/*
 * Tests the script parser by itself, then the runner against a small menu scene. Parser tests look
 * at the steps made from a text, or at the UiScriptError it raises. Runner tests pass parsed steps
 * to UiScriptRunner::Create and advance frames until the finished callback delivers an exit code
 * or 600 frames have gone by. The scene's buttons note their clicks in the fixture, which shows
 * what a script really reached. Runner scripts start with wait-scene, so their later steps act on
 * the loaded menu.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "UiScript.h"
#include "UiScriptRunner.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiTestSupport.h"

namespace Lumivane::App {
namespace {

// No file is read: "menu.ui" is just the name that error messages carry.
std::vector<UiStep> Parse(const std::string& text) {
    std::istringstream in(text);
    return UiScript::Parse(in, "menu.ui");
}

// A line that is not a step is refused with its file and line.
TEST(UiScriptParseTest, BadLinesNameTheirFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c :
         {Case{"# menu\nwait-scene \"Main Scene\"\nfly away\n", "menu.ui:3: unknown step 'fly'"},
          Case{"wait soon\n", "menu.ui:1: 'soon' is not a time in seconds"},
          Case{"tap \"Play\n", "menu.ui:1: unterminated quote"},
          Case{"drag 1 2 3\n", "menu.ui:1: 'drag' takes 5 argument(s)"},
          Case{"key home\n", "menu.ui:1: unknown key 'home' (only 'back' and 'enter')"},
          Case{"hold Plus 1\n", "menu.ui:1: 'hold' needs an object name (@NAME)"},
          Case{"slide @Speed 0 1\n", "menu.ui:1: 'slide' takes 4 argument(s)"},
          Case{"expect-writes 1 -1\n", "menu.ui:1: '-1' is not a count"},
          Case{"expect-writes 1.5 0\n", "menu.ui:1: '1.5' is not a count"},
          Case{"tap @Play 11\n", "menu.ui:1: '11' is not a tap count from 1 to 10"}}) {
        SCOPED_TRACE(c.text);
        try {
            Parse(c.text);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "parsed";
        } catch (const UiScriptError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

// Names and texts with blanks are quoted; a tap of @"…" is by name, a tap of "@…" by text.
TEST(UiScriptParseTest, QuotedNamesAndTexts) {
    // After the C++ escapes, the last step reads type "a \"b\"" in the script, and the parser
    // turns its \" into plain quotes.
    const std::vector<UiStep> steps = Parse(
        "wait-scene \"Song Select Scene\" 5 # comment\ntap @\"Play Button\"\ntap \"@home\"\ntype \"a "
        "\\\"b\\\"\"\n");
    // Stops the test here on a wrong count, since the lines below index the steps.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].text, "Song Select Scene");
    EXPECT_EQ(steps[0].seconds, 5.0);
    EXPECT_TRUE(steps[1].by_name);
    EXPECT_EQ(steps[1].text, "Play Button");
    EXPECT_FALSE(steps[2].by_name);
    // Inside the quotes the @ is part of the text and is kept; outside them it marks a name and is
    // dropped.
    EXPECT_EQ(steps[2].text, "@home");
    EXPECT_EQ(steps[3].text, "a \"b\"");
}

// Builds a menu with one Settings button, two buttons that both show "Play", and a text field. The
// shared text makes a tap by text ambiguous, while the object names still tell the two apart.
class UiScriptRunnerTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The scene is registered before LoadScene asks for it by name. Its builder captures the
        // fixture, so clicks land in the members below.
        Engine::SceneRegistry::Register("Tests/Menu.scene", [this](Engine::Scene) {
            Engine::GameObject::Create("Event System").AddComponent<Engine::EventSystem>();
            Engine::Canvas& canvas = MakeCanvas("Menu Canvas");
            AddButton(canvas, "Settings Button", "Settings", {0.0f, 300.0f});
            AddButton(canvas, "Play Left", "Play", {-400.0f, 0.0f});
            AddButton(canvas, "Play Right", "Play", {400.0f, 0.0f});
            Engine::GameObject& field =
                Engine::GameObject::Create<Engine::RectTransform>("Name Field", &canvas.GetTransform());
            // The cast holds because the object was created with a RectTransform as its transform.
            auto& field_rect = static_cast<Engine::RectTransform&>(field.GetTransform());
            field_rect.SetSizeDelta({600.0f, 100.0f});
            field_rect.SetAnchoredPosition({0.0f, -300.0f});
            field.AddComponent<Engine::Image>();
            name_field_ = &field.AddComponent<Engine::TextField>();
        });
        Engine::SceneManager::LoadScene("Menu");
        // The canvases are laid out each frame as a drawing platform would.
        platform_.on_poll = [] { UpdateCanvases(); };
    }

    // The object's name serves taps by @NAME, and the child label's text serves taps by shown
    // text.
    void AddButton(Engine::Canvas& canvas, std::string_view name, std::string_view text, Engine::Vector2 at) {
        Engine::GameObject& object =
            Engine::GameObject::Create<Engine::RectTransform>(name, &canvas.GetTransform());
        auto& rect = static_cast<Engine::RectTransform&>(object.GetTransform());
        rect.SetSizeDelta({300.0f, 120.0f});
        rect.SetAnchoredPosition(at);
        object.AddComponent<Engine::Image>();
        // The name is copied into a string of its own, because the callback runs long after the
        // caller's view may have ended.
        object.AddComponent<Engine::Button>().OnClick().Add([this, name = std::string(name)] {
            clicked_.push_back(name);
            click_frames_.push_back(Engine::Time::FrameCount());
        });
        Engine::GameObject& label =
            Engine::GameObject::Create<Engine::RectTransform>("Label", &object.GetTransform());
        label.AddComponent<Engine::Label>().SetText(text);
    }

    // Runs the script to its end; the exit code, or none when it did not end.
    std::optional<int> RunScript(const std::string& text) {
        // Stays empty if the script has not ended after 600 frames. An empty result equals neither
        // 0 nor 1, so a stuck script fails its test instead of hanging it.
        std::optional<int> code;
        UiScriptRunner::Setup setup;
        // The same name that Parse uses, so parse errors and failed steps are reported alike.
        setup.file = "menu.ui";
        setup.steps = Parse(text);
        setup.finished = [&code](int finished) { code = finished; };
        UiScriptRunner::Create(std::move(setup));
        for (int i = 0; i < 600 && !code; ++i)
            Frames(1);
        return code;
    }

    std::vector<std::string> clicked_;
    // Filled together with clicked_, so the same index in both means the same click.
    std::vector<std::int64_t> click_frames_;
    // A weak handle, so a test can ask whether the field still lives before reading it.
    Engine::WeakHandle<Engine::TextField> name_field_;
};

// Taps by name and by shown text, holds and slides within an element click their button through
// the event system; nothing wrote a setting; the run ends 0.
TEST_F(UiScriptRunnerTest, TapsReachTheirButtons) {
    // Four steps click: the tap, tap-at, hold and slide. On a screen centred at 960 540, tap-at
    // 560 540 meets Play Left, which is placed 400 to the left of the centre. The two numbers of
    // expect-writes are the store's writes and the hub's change events.
    EXPECT_EQ(
        RunScript("wait-scene Menu\ntap @\"Settings Button\"\nwait-text Settings 1\nexpect-text Settings\n"
                  "expect-no-text Nowhere\ntap-at 560 540\n"
                  "hold @\"Play Right\" 0.5\nslide @\"Settings Button\" 0.2 0.8 0.25\nexpect-writes 0 0\n"),
        0);
    EXPECT_EQ(clicked_,
              (std::vector<std::string>{"Settings Button", "Play Left", "Play Right", "Settings Button"}));
}

// A tapped field takes the focus, clear-text empties it for the next type, and a tap with a count
// clicks that many times in one frame.
TEST_F(UiScriptRunnerTest, FieldsAreTypedIntoAndTapsCanShareAFrame) {
    EXPECT_EQ(RunScript("wait-scene Menu\ntap @\"Name Field\"\ntype abc\nclear-text\ntype xy\n"
                        "tap @\"Settings Button\" 2\n"),
              0);
    ASSERT_TRUE(name_field_.IsAlive());
    // Without clear-text, the earlier abc would still be in the field.
    EXPECT_EQ(name_field_->Text(), "xy");
    EXPECT_EQ(clicked_, (std::vector<std::string>{"Settings Button", "Settings Button"}));
    ASSERT_EQ(click_frames_.size(), 2u);
    // Clicks made in successive frames would differ by one here.
    EXPECT_EQ(click_frames_[0], click_frames_[1]);
}

// A screenshot's text file lists the text of every loaded label, hidden ones too.
TEST_F(UiScriptRunnerTest, ScreenshotsListTheirLabelTexts) {
    // No step has run yet, so this relies on the canvas being there once SetUp returns.
    Engine::Canvas& canvas = *Engine::Object::FindFirstObjectByType<Engine::Canvas>(false);
    Engine::GameObject& hidden =
        Engine::GameObject::Create<Engine::RectTransform>("Hidden", &canvas.GetTransform());
    hidden.AddComponent<Engine::Label>().SetText("hidden text");
    hidden.SetActive(false);
    const std::string shot = ::testing::TempDir() + "ui-script-texts.png";
    UiScriptRunner::Setup setup;
    setup.file = "menu.ui";
    setup.steps = Parse("wait-scene Menu\nscreenshot \"" + shot + "\"\n");
    std::optional<int> code;
    setup.finished = [&code](int finished) { code = finished; };
    // Writes no image: the label texts looked for below come from the runner itself, not from this
    // callback.
    setup.screenshot = [](std::int64_t, const std::string&) {};
    UiScriptRunner::Create(std::move(setup));
    // RunScript cannot be used here, as it offers no way to set the screenshot callback; the frame
    // limit is the same.
    for (int i = 0; i < 600 && !code; ++i)
        Frames(1);
    EXPECT_EQ(code, 0);
    // The suffix is added to the whole name, giving ui-script-texts.png.txt.
    std::ifstream in(shot + ".txt");
    std::stringstream lines;
    lines << in.rdbuf();
    EXPECT_NE(lines.str().find("Settings\n"), std::string::npos);
    EXPECT_NE(lines.str().find("hidden text\n"), std::string::npos);
}

// A missing target, an ambiguous one and a scene that never comes each fail their step with
// FILE:LINE: reason, and the run ends 1.
TEST_F(UiScriptRunnerTest, FailingStepsEndTheRunWithTheirLine) {
    struct Case {
        const char* step;
        const char* error;
    };
    for (const Case& c :
         {Case{"tap @Missing", "menu.ui:2: no active, interactable element @Missing"},
          Case{"tap \"Play\"", "menu.ui:2: 2 active, interactable elements match \"Play\""},
          Case{"wait-scene Elsewhere 0.5",
               "menu.ui:2: scene \"Elsewhere\" was not ready within 0.5 s (active: \"Menu\")"},
          Case{"expect-text Nowhere", "menu.ui:2: no visible label shows \"Nowhere\""},
          Case{"expect-log Nothing", "menu.ui:2: no warning or error logged contains \"Nothing\""},
          Case{"expect-writes 1 0",
               "menu.ui:2: the settings store wrote 0 and the hub raised 0 settings changes, expected 1 and "
               "0"},
          Case{"wait-text Nowhere 0.5", "menu.ui:2: no visible label showed \"Nowhere\" within 0.5 s"},
          Case{"expect-no-text Settings", "menu.ui:2: a visible label shows \"Settings\""}}) {
        SCOPED_TRACE(c.step);
        // Made anew for each case, so an error logged by one cannot satisfy the next.
        Engine::Log::ScopedCapture log;
        EXPECT_EQ(RunScript(std::string("wait-scene Menu 1\n") + c.step + "\ntap @\"Settings Button\"\n"), 1);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error));
        EXPECT_TRUE(clicked_.empty());
    }
}

}  // namespace
}  // namespace Lumivane::App

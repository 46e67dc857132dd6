#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "global/support/GameContentTest.h"
#include "utilities/i18n/I18NComponent.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Utilities::I18N {
namespace {

// A running application with a fresh database and the test content's packages up; the
// localisation is started only when a test asks for it.
class I18NComponentTest : public GlobalManager::Testing::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        I18NManager::ResetInstanceForTesting();
        I18NManager::SetSystemLanguageForTesting("en_US.UTF-8");
        OpenDatabase();
        WriteContent();
        ASSERT_EQ(InitializePackages(), "");
    }
    void TearDown() override {
        I18NManager::SetSystemLanguageForTesting(std::nullopt);
        I18NManager::ResetInstanceForTesting();
        GameContentTest::TearDown();
    }

    // A label showing "old" with a component bound to the key.
    Engine::GameObject& MakeLabel(const std::string& name, const std::string& key) {
        Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>(name);
        object.AddComponent<Engine::Label>().SetText("old");
        object.AddComponent<I18NComponent>().SetKey(key);
        return object;
    }

    // Starts the localisation and lets the frame after it run.
    void InitializeLocalisation() {
        ASSERT_EQ(Run(I18NManager::Instance().InitializeAsync({})), "");
        Frames(1);
    }
};

// Labels created before the localisation is ready wait for it, then show their key's text, and
// follow every change of language with the language's font; a key without a row leaves the text
// and warns, and an empty key manages only the font.
TEST_F(I18NComponentTest, LabelsFillOnceReadyAndFollowTheLanguage) {
    Engine::Label& start = *MakeLabel("Start", "main.start").GetComponent<Engine::Label>();
    Engine::Label& missing = *MakeLabel("Missing", "main.missing").GetComponent<Engine::Label>();
    Engine::Label& font_only = *MakeLabel("Font only", "").GetComponent<Engine::Label>();
    Frames(3);
    EXPECT_EQ(start.Text(), "old");

    InitializeLocalisation();
    EXPECT_EQ(start.Text(), "Start");
    EXPECT_EQ(start.GetFont(), I18NManager::Instance().Font());
    EXPECT_EQ(missing.Text(), "old");
    EXPECT_EQ(font_only.Text(), "old");
    EXPECT_EQ(font_only.GetFont(), I18NManager::Instance().Font());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "main.missing"));

    I18NManager::Instance().SetLanguage("japanese");
    Frames(1);
    EXPECT_EQ(start.Text(), "スタート");
}

// A refresh is bound to its component's destruction: a component destroyed while its refresh
// waits for the localisation never writes the label it served, and an object destroyed whole
// is never touched; a live neighbour is still filled.
TEST_F(I18NComponentTest, DestroyedComponentsNeverWriteTheirLabel) {
    Engine::GameObject& kept_label = MakeLabel("Kept label", "main.start");
    Engine::GameObject& gone = MakeLabel("Gone", "main.start");
    Engine::Label& live = *MakeLabel("Live", "main.start").GetComponent<Engine::Label>();
    Frames(2);
    Engine::Object::Destroy(*kept_label.GetComponent<I18NComponent>());
    Engine::Object::Destroy(gone);
    Frames(1);

    InitializeLocalisation();
    EXPECT_EQ(kept_label.GetComponent<Engine::Label>()->Text(), "old");
    EXPECT_EQ(live.Text(), "Start");

    I18NManager::Instance().SetLanguage("japanese");
    Frames(1);
    EXPECT_EQ(kept_label.GetComponent<Engine::Label>()->Text(), "old");
    EXPECT_EQ(live.Text(), "スタート");
}

}  // namespace
}  // namespace Lumivane::Utilities::I18N

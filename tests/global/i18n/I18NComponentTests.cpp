#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "utilities/i18n/I18NComponent.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Utilities::I18N {
namespace {

using GlobalManager::GlobalDatabase;
using GlobalManager::GlobalSettingsStore;

// A running application with a fresh database and a content root holding a small table; the
// localisation is started only when a test asks for it.
class I18NComponentTest : public Engine::Testing::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        GlobalDatabase::Configure(data_.Path(), GlobalManager::Testing::kTestDeviceId);
        GlobalDatabase::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        I18NManager::ResetInstanceForTesting();
        I18NManager::SetSystemLanguageForTesting("en_US.UTF-8");
        saved_root_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(data_.Path().string());
        std::filesystem::create_directories(data_.Path() / "StreamingAssets");
        std::ofstream(data_.Path() / "StreamingAssets" / "localization.csv", std::ios::binary)
            << "key,english,japanese\nmain.start,Start,スタート\n";
        GlobalDatabase::Instance().Open();
        GlobalSettingsStore::Instance().Load();
    }
    void TearDown() override {
        I18NManager::SetSystemLanguageForTesting(std::nullopt);
        I18NManager::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalDatabase::ResetInstanceForTesting();
        Engine::Resources::SetRoot(saved_root_);
        CoreTest::TearDown();
    }

    // A label showing "old" with a component bound to the key.
    Engine::GameObject& MakeLabel(const std::string& name, const std::string& key) {
        Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>(name);
        object.AddComponent<Engine::Label>().SetText("old");
        object.AddComponent<I18NComponent>().SetKey(key);
        return object;
    }

    // Starts the localisation and pumps frames until it is ready.
    void InitializeLocalisation() {
        auto task = I18NManager::Instance().InitializeAsync({});
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) {
            Engine::MainThreadScheduler::Current()->WaitForPostedWorkForTesting(
                std::chrono::milliseconds(50));
            Frames(1);
        }
        task.ResultForTesting();
        Frames(1);
    }

    GlobalManager::Testing::TempDataFolder data_;
    Engine::Log::ScopedCapture log_;
    std::string saved_root_;
};

// Labels created before the localisation is ready wait for it, then show their key's text, and
// follow every change of language; a key without a row leaves the text and warns.
TEST_F(I18NComponentTest, LabelsFillOnceReadyAndFollowTheLanguage) {
    Engine::Label& start = *MakeLabel("Start", "main.start").GetComponent<Engine::Label>();
    Engine::Label& missing = *MakeLabel("Missing", "main.missing").GetComponent<Engine::Label>();
    Frames(3);
    EXPECT_EQ(start.Text(), "old");

    InitializeLocalisation();
    EXPECT_EQ(start.Text(), "Start");
    EXPECT_EQ(missing.Text(), "old");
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

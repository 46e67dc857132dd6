#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "global/settings/GlobalSettingsStore.h"
#include "scenes/main_scene/MainSceneCharacterManager.h"
#include "scenes/main_scene/MainSceneTest.h"

namespace Lumivane::Scenes::MainScene {
namespace {

using GlobalManager::GlobalSettingsStore;
using SettingsPrefs = GlobalSettingsStore::SettingsPrefs;

// A portrait, its two labels, both buttons and one fade target, over the started-up game.
class MainSceneCharacterManagerTest : public Testing::MainSceneTest {
  protected:
    MainSceneCharacterManager& Make() {
        Engine::RectTransform& root = Rect("Character");
        MainSceneCharacterManager::Fields fields;
        tachie_ = Rect("Tachie", &root).GetGameObject().AddComponent<Engine::Image>();
        name_ = Rect("Name", &root).GetGameObject().AddComponent<Engine::Label>();
        description_ = Rect("Description", &root).GetGameObject().AddComponent<Engine::Label>();
        group_ = root.GetGameObject().AddComponent<Engine::CanvasGroup>();
        change_ = Rect("Change").GetGameObject().AddComponent<Engine::Button>();
        hide_ = Rect("Hide").GetGameObject().AddComponent<Engine::Button>();
        fields.tachie = tachie_;
        fields.nameText = name_;
        fields.descriptionText = description_;
        fields.fadeTargets = {group_};
        fields.changeButton = change_;
        fields.hideButton = hide_;
        return Engine::GameObject::Create("Manager").AddComponent<MainSceneCharacterManager>(
            std::move(fields));
    }

    // Until the running change has ended (its portrait decodes on a worker) and a fade after it
    // (0.25 s, 15 frames).
    void Settle(const MainSceneCharacterManager& manager) {
        FramesUntil([&] { return manager.IsReady() && !manager.IsBusy(); });
        Frames(20);
    }
    static std::string Stored(SettingsPrefs key) { return GlobalSettingsStore::Instance().GetString(key); }
    bool ShowsPortrait() const { return tachie_->Enabled() && tachie_->GetSprite() != nullptr; }

    Engine::WeakHandle<Engine::Image> tachie_;
    Engine::WeakHandle<Engine::Label> name_, description_;
    Engine::WeakHandle<Engine::CanvasGroup> group_;
    Engine::WeakHandle<Engine::Button> change_, hide_;
};

// The portrait starts invisible and fades in once shown; each change stores and shows the next of
// the three characters in order, wrapping to the first, with one selection sound per press.
TEST_F(MainSceneCharacterManagerTest, ChangeCyclesTheCharactersInOrder) {
    characters = R"({"characters": [
        {"id": 1, "name": "Aster", "description": "First", "tachie_path": "Characters/Aster"},
        {"id": 2, "name": "Corvin", "description": "Second", "tachie_path": "Characters/Corvin"},
        {"id": 3, "name": "Lyra", "description": "Third", "tachie_path": "Characters/Lyra"}]})";
    StartUp();
    MainSceneCharacterManager& manager = Make();
    EXPECT_EQ(group_->Alpha(), 0.0f);
    EXPECT_FALSE(group_->BlocksRaycasts());
    Settle(manager);
    EXPECT_EQ(name_->Text(), "Aster");
    EXPECT_EQ(description_->Text(), "First");
    EXPECT_TRUE(ShowsPortrait());
    EXPECT_EQ(group_->Alpha(), 1.0f);
    EXPECT_TRUE(group_->BlocksRaycasts());

    const struct {
        const char* name;
        const char* description;
        const char* stored;
    } steps[] = {{"Corvin", "Second", "2"}, {"Lyra", "Third", "3"}, {"Aster", "First", "1"}};
    for (const auto& step : steps) {
        change_->OnClick().Raise();
        EXPECT_TRUE(manager.IsBusy());
        // A second press during the change is ignored.
        change_->OnClick().Raise();
        Settle(manager);
        EXPECT_FALSE(manager.IsBusy()) << step.name;
        EXPECT_EQ(name_->Text(), step.name);
        EXPECT_EQ(description_->Text(), step.description);
        EXPECT_EQ(Stored(SettingsPrefs::SelectedCharacter), step.stored);
        EXPECT_TRUE(ShowsPortrait()) << step.name;
        EXPECT_EQ(group_->Alpha(), 1.0f) << step.name;
    }
    EXPECT_EQ(sounds_, 3);
}

// A portrait whose file is no picture is warned about and released: the texts show without an
// image, the widget becomes ready and fades in, and the change goes on to the next character.
TEST_F(MainSceneCharacterManagerTest, ABrokenPortraitStillShowsTheTextsAndChanges) {
    StartUp();
    folder_.WriteText("Lumivane", "Characters/Corvin.png", "this is not a picture");
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::SelectedCharacter, "2"));
    MainSceneCharacterManager& manager = Make();
    Settle(manager);
    EXPECT_EQ(name_->Text(), "Corvin");
    EXPECT_FALSE(ShowsPortrait());
    EXPECT_EQ(group_->Alpha(), 1.0f);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning,
                              "Character portrait could not be loaded: Characters/Corvin"));

    change_->OnClick().Raise();
    Settle(manager);
    EXPECT_EQ(name_->Text(), "Lyra");
    EXPECT_TRUE(ShowsPortrait());
    EXPECT_EQ(group_->Alpha(), 1.0f);
    EXPECT_EQ(Stored(SettingsPrefs::SelectedCharacter), "3");
}

// Hide stores each flip: two quick presses end visible; hiding during a change keeps the new
// character hidden at its end, and a stored hidden flag starts hidden.
TEST_F(MainSceneCharacterManagerTest, HideFlipsAndSurvivesAChange) {
    StartUp();
    MainSceneCharacterManager& manager = Make();
    Settle(manager);
    hide_->OnClick().Raise();
    Frames(3);
    hide_->OnClick().Raise();
    Settle(manager);
    EXPECT_FALSE(manager.IsHidden());
    EXPECT_EQ(Stored(SettingsPrefs::CharacterHidden), "0");
    EXPECT_EQ(group_->Alpha(), 1.0f);

    change_->OnClick().Raise();
    Frames(3);
    hide_->OnClick().Raise();
    Settle(manager);
    EXPECT_EQ(name_->Text(), "Corvin");
    EXPECT_TRUE(manager.IsHidden());
    EXPECT_EQ(Stored(SettingsPrefs::CharacterHidden), "1");
    EXPECT_EQ(group_->Alpha(), 0.0f);
    EXPECT_FALSE(group_->BlocksRaycasts());
    EXPECT_EQ(sounds_, 4);

    Engine::Object::Destroy(manager.GetGameObject());
    Frames(1);
    MainSceneCharacterManager& again = Make();
    Settle(again);
    EXPECT_TRUE(again.IsHidden());
    EXPECT_EQ(group_->Alpha(), 0.0f);
    EXPECT_EQ(name_->Text(), "Corvin");
}

// With one character the change button does nothing and makes no sound.
TEST_F(MainSceneCharacterManagerTest, OneCharacterCannotChange) {
    characters = R"({"characters": [{"id": 1, "name": "Aster", "tachie_path": "Characters/Aster"}]})";
    StartUp();
    MainSceneCharacterManager& manager = Make();
    FramesUntil([&] { return manager.IsReady(); });
    change_->OnClick().Raise();
    EXPECT_FALSE(manager.IsBusy());
    Settle(manager);
    EXPECT_EQ(name_->Text(), "Aster");
    EXPECT_EQ(sounds_, 0);
    EXPECT_EQ(Stored(SettingsPrefs::SelectedCharacter), "-1");
}

}  // namespace
}  // namespace Lumivane::Scenes::MainScene

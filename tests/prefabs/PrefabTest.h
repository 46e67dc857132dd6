#pragma once

// The package fixture with a fresh database, the main package holding the dialog templates and
// the localisation up in English. Presses are counted through the selection sound's test hook.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "global/support/GameContentTest.h"
#include "prefabs/LoginWindow.h"
#include "prefabs/LoginWindowTemplate.h"
#include "prefabs/Modal.h"
#include "prefabs/ModalTemplate.h"
#include "prefabs/NoticePanelTemplate.h"
#include "prefabs/UiSelectSound.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Prefabs::Testing {

class PrefabTest : public GlobalManager::Testing::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        Utilities::I18N::I18NManager::ResetInstanceForTesting();
        Utilities::I18N::I18NManager::SetSystemLanguageForTesting("en_US.UTF-8");
        Modal::ResetStatics();
        LoginWindow::ResetStatics();
        ModalTemplate::Register();
        LoginWindowTemplate::Register();
        NoticePanelTemplate::Register();
        UiSelectSound::SetForTesting([this] { ++sounds_; });
        OpenDatabase();
        table =
            "key,english,mandarin,japanese\n"
            "modal.confirm,Confirm,确认,決定\n"
            "modal.cancel,Cancel,取消,キャンセル\n"
            "modal.tutorial.title,Play the tutorial "
            "first?,要先玩一遍教程吗？,先にチュートリアルをプレイしますか？\n";
    }
    void TearDown() override {
        UiSelectSound::SetForTesting(nullptr);
        Modal::ResetStatics();
        LoginWindow::ResetStatics();
        Utilities::I18N::I18NManager::SetSystemLanguageForTesting(std::nullopt);
        Utilities::I18N::I18NManager::ResetInstanceForTesting();
        GameContentTest::TearDown();
    }

    // Writes the content with the main package listing the modal and login templates (or not),
    // brings the packages up and starts the localisation.
    void StartServices(bool with_modal_template = true, bool with_login_template = true) {
        WriteContent();
        std::vector<Lumivane::Testing::PackageEntry> main{
            {"I18NFontSettings", "FontSettings", "Fonts/fonts.json"}};
        if (with_modal_template)
            main.push_back({std::string(Modal::kTemplateLocation), "ObjectTemplate", ""});
        if (with_login_template)
            main.push_back({std::string(LoginWindow::kTemplateLocation), "ObjectTemplate", ""});
        folder_.WriteManifest("Lumivane", main);
        ASSERT_EQ(InitializePackages(), "");
        ASSERT_EQ(Run(Utilities::I18N::I18NManager::Instance().InitializeAsync({})), "");
    }

    // Runs frames until the transitions have run out (a second of game time).
    void Settle() { Frames(60); }

    // A press that reached the button.
    static void Press(const Engine::WeakHandle<Engine::Button>& button) {
        ASSERT_TRUE(button.IsAlive());
        button->OnClick().Raise();
    }

    int sounds_ = 0;
};

}  // namespace Lumivane::Prefabs::Testing

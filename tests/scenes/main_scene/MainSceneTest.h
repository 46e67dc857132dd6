#pragma once

// The game's start-up over a small content root (three characters with portraits, the dialog and
// loading-screen templates), with the selection sound counted instead of played, for the main
// scene's parts, and the login window's template. Tests change the content before StartUp. Everything is
// reset afterwards.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "global/account/GlobalAccount.h"
#include "global/settings/GlobalSettingsStore.h"
#include "prefabs/LoginWindow.h"
#include "prefabs/LoginWindowTemplate.h"
#include "prefabs/Modal.h"
#include "prefabs/ModalTemplate.h"
#include "prefabs/UiSelectSound.h"
#include "scenes/StartedGameTest.h"
#include "utilities/account/AccountApiClient.h"
#include "utilities/account/DateTimeOffset.h"
#include "utilities/loading/LoadingCanvas.h"
#include "utilities/loading/LoadingCanvasTemplate.h"

namespace Lumivane::Scenes::MainScene::Testing {

class MainSceneTest : public Scenes::Testing::StartedGameTest {
  protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        Prefabs::Modal::ResetStatics();
        Prefabs::ModalTemplate::Register();
        Prefabs::LoginWindow::ResetStatics();
        Prefabs::LoginWindowTemplate::Register();
        Utilities::Loading::LoadingCanvasTemplate::Register();
        Prefabs::UiSelectSound::SetForTesting([this] { ++sounds_; });
        // No service: a restored session stays signed in, and nothing leaves the machine.
        Utilities::Account::AccountApiClient::SetBaseUrl("");
    }
    void TearDown() override {
        if (Prefabs::LoginWindow* window = LoginWindow())
            Engine::Object::DestroyImmediate(window->GetGameObject());
        Prefabs::LoginWindow::ResetStatics();
        GlobalManager::GlobalAccount::ResetStatics();
        Prefabs::UiSelectSound::SetForTesting(nullptr);
        Prefabs::Modal::ResetStatics();
        StartedGameTest::TearDown();
    }

    // Starts the game with the templates, the portraits and the extra main-package entries.
    void StartUp(std::vector<Lumivane::Testing::PackageEntry> extra = {}) {
        std::vector<Lumivane::Testing::PackageEntry> main{
            {std::string(Prefabs::Modal::kTemplateLocation), "ObjectTemplate", ""},
            {std::string(Utilities::Loading::LoadingCanvas::kTemplateLocation), "ObjectTemplate", ""},
            {std::string(Prefabs::LoginWindow::kTemplateLocation), "ObjectTemplate", ""}};
        for (const char* name : {"Aster", "Corvin", "Lyra"})
            main.push_back(
                {std::string("Characters/") + name, "Sprite", std::string("Characters/") + name + ".png"});
        main.insert(main.end(), extra.begin(), extra.end());
        StartGame(std::move(main));
    }

    // A stored session an hour from expiry, restored as start-up would.
    static void SignIn() {
        const auto expiry = std::chrono::time_point_cast<Utilities::Account::DateTimeOffset::Ticks>(
            std::chrono::system_clock::now() + std::chrono::hours(1));
        GlobalManager::GlobalSettingsStore& settings = GlobalManager::GlobalSettingsStore::Instance();
        settings.Set(GlobalManager::GlobalSettingsStore::SettingsPrefs::AccessToken, "test-token");
        settings.Set(GlobalManager::GlobalSettingsStore::SettingsPrefs::AccessTokenExpiresAt,
                     Utilities::Account::DateTimeOffset(expiry, 0).ToRoundTripString());
        GlobalManager::GlobalAccount::RestoreSession();
        ASSERT_TRUE(GlobalManager::GlobalAccount::IsSignedIn());
    }

    static Prefabs::LoginWindow* LoginWindow() {
        return Engine::Object::FindFirstObjectByType<Prefabs::LoginWindow>(true);
    }

    Engine::RectTransform& Rect(std::string_view name, Engine::Transform* parent = nullptr) {
        return static_cast<Engine::RectTransform&>(
            Engine::GameObject::Create<Engine::RectTransform>(name, parent).GetTransform());
    }

    int sounds_ = 0;
};

}  // namespace Lumivane::Scenes::MainScene::Testing

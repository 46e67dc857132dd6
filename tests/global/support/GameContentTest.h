#pragma once

// The package fixture (a running application over a temporary content root) with the game's
// content in small (GameContent) and a fresh database. Tests change the texts before
// WriteContent, or write files themselves, then bring the packages up as start-up does.
// Everything is removed when the fixture goes away.

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "support/GameContent.h"
#include "support/PackageAppTest.h"

namespace Lumivane::GlobalManager::Testing {

class GameContentTest : public Lumivane::Testing::PackageAppTest {
  protected:
    void SetUp() override {
        PackageAppTest::SetUp();
        GlobalDatabase::Configure(data_.Path(), kTestDeviceId);
        GlobalDatabase::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        ResetPackages();
    }
    void TearDown() override {
        ResetPackages();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalDatabase::ResetInstanceForTesting();
        PackageAppTest::TearDown();
    }

    // Destroys the global component so that the next access makes a fresh one (a forgotten
    // instance would otherwise be found again among the scene's objects).
    template <typename T>
    static void DestroySingleton() {
        Engine::Object::DestroyImmediate(T::Instance().GetGameObject());
        T::ResetInstanceForTesting();
    }
    // No packages and no package manager, as before start-up.
    static void ResetPackages() {
        DestroySingleton<GlobalAssetPackages>();
        Engine::AssetPackageManager::Destroy();
    }

    void OpenDatabase() {
        GlobalDatabase::Instance().Open();
        GlobalSettingsStore::Instance().Load();
    }

    void WriteContent() { content_.WriteTo(folder_); }

    // Brings the four packages up as start-up does; the failure's message, or empty.
    std::string InitializePackages() { return Run(GlobalAssetPackages::Instance().InitializeAsync()); }

    // Runs frames until the task ends; the failure's message, or empty.
    template <typename T>
    std::string Run(Engine::Task<T> task) {
        try {
            Complete(std::move(task));
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    TempDataFolder data_;
    Lumivane::Testing::GameContent content_;

  public:
    // The content's texts, to change before WriteContent.
    std::string& levels = content_.levels;
    std::string& characters = content_.characters;
    std::string& tutorial = content_.tutorial;
    std::string& table = content_.table;
};

}  // namespace Lumivane::GlobalManager::Testing

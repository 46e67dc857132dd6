#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/PackageManifest.h"
#include "engine/resources/Resources.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/asset_packages/MainPackageAccess.h"
#include "support/PackageAppTest.h"

namespace Lumivane::GlobalManager {
namespace {

class BuiltContentTest : public Testing::PackageAppTest {
  protected:
    void SetUp() override {
        PackageAppTest::SetUp();
        GlobalAssetPackages::ResetInstanceForTesting();
        Engine::Resources::SetRoot(LUMIVANE_CONTENT_ROOT);
    }
    void TearDown() override {
        GlobalAssetPackages::ResetInstanceForTesting();
        PackageAppTest::TearDown();
    }
};

// The content the build assembled starts up: every manifest is accepted and carries the version of
// what its folder holds now, and the main package lists the game's scenes and templates.
TEST_F(BuiltContentTest, PackagesStartUpWithTheirCurrentVersion) {
    GlobalAssetPackages& packages = GlobalAssetPackages::Instance();
    Complete(packages.InitializeAsync());
    ASSERT_TRUE(packages.AllPackagesInitialized());
    for (const auto* package : {&packages.MainPackage(), &packages.AudioPackage(), &packages.ChartPackage(),
                                &packages.CoverPackage()}) {
        const std::filesystem::path folder =
            std::filesystem::path(LUMIVANE_CONTENT_ROOT) / (*package)->PackageName();
        EXPECT_EQ((*package)->PackageVersion(), Engine::PackageManifest::Read(folder).ComputeVersion())
            << (*package)->PackageName();
    }
    for (const char* location : {"Boot Scene", "Scenes/Gameplay.scene", "Gameplay/Pause Menu",
                                 "Gameplay/Clear Banner", "Prefabs_Perfgauge", "Prefabs_Logpane"})
        EXPECT_TRUE(MainPackageAccess::IsValidLocation(location)) << location;
}

}  // namespace
}  // namespace Lumivane::GlobalManager

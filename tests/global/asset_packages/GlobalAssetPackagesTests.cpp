/*
 * Brings up the Lumivane, Audios, Charts and Covers packages from folders written for each test,
 * then checks what GlobalAssetPackages and MainPackageAccess answer before, after and on a failed
 * start-up. The fixture writes sound manifests first, and a test calls Initialize when it wants
 * the packages up, so it can look at the uninitialised state or damage a folder beforehand. The
 * manager is a shared instance and is reset around each test. Asynchronous work only advances
 * while the test runs frames, through Complete, Frames or FramesUntil. The parameterised suite at
 * the end reuses the fixture with one damaged package per case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/packages/TextAsset.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/asset_packages/MainPackageAccess.h"
#include "support/PackageAppTest.h"

namespace Lumivane::GlobalManager {
namespace {

class GlobalAssetPackagesTest : public Testing::PackageAppTest {
  protected:
    void SetUp() override {
        PackageAppTest::SetUp();
        GlobalAssetPackages::ResetInstanceForTesting();
        // The scene entry in the manifest below names no file, so the scene's content comes from
        // this registration; an empty builder is enough to load and activate it.
        Engine::SceneRegistry::Register("Scenes/Main Scene.scene", [](Engine::Scene) {});
        folder_.WriteText("Lumivane", "Metadata/levels.json", "{}");
        folder_.WriteManifest("Lumivane", {{"Scenes/Main Scene.scene", "Scene", ""},
                                           {"Metadata_level", "Text", "Metadata/levels.json"}});
        // The other three packages list nothing, yet each still needs a manifest, because one
        // package that fails stops the whole start-up.
        folder_.WriteManifest("Audios", {});
        folder_.WriteManifest("Charts", {});
        folder_.WriteManifest("Covers", {});
    }
    // Undoes SetUp in reverse: the manager goes first, while the base fixture it was started on
    // still stands.
    void TearDown() override {
        GlobalAssetPackages::ResetInstanceForTesting();
        PackageAppTest::TearDown();
    }

    // Runs the start-up of the four packages; answers the failure text, empty on success.
    std::string Initialize() {
        // Only InvalidOperationException becomes text. Any other exception leaves the helper and
        // fails the test, so it cannot pass for an expected start-up failure.
        try {
            Complete(GlobalAssetPackages::Instance().InitializeAsync());
            return "";
        } catch (const Engine::InvalidOperationException& error) {
            return error.what();
        }
    }
};

// The four packages come up together and each step is logged in the words of the start-up; the
// wait for them then ends, and the accessors give each package by its name.
TEST_F(GlobalAssetPackagesTest, InitializesTheFourPackages) {
    GlobalAssetPackages& packages = GlobalAssetPackages::Instance();
    // The wait is taken before the start-up begins, which shows that it follows a later
    // initialisation and not just a finished one.
    Engine::Task<void> waiting = packages.WaitUntilInitialized();
    EXPECT_FALSE(packages.HasAllPackages());
    EXPECT_EQ(packages.MainPackage(), nullptr);
    ASSERT_EQ(Initialize(), "");
    FramesUntil([&] { return waiting.IsCompleted(); });

    EXPECT_TRUE(packages.HasAllPackages());
    EXPECT_TRUE(packages.AllPackagesInitialized());
    EXPECT_EQ(packages.MainPackage()->PackageName(), "Lumivane");
    EXPECT_EQ(packages.AudioPackage()->PackageName(), "Audios");
    EXPECT_EQ(packages.ChartPackage()->PackageName(), "Charts");
    EXPECT_EQ(packages.CoverPackage()->PackageName(), "Covers");
    // The version is read back from the package, so the expected log line holds whatever version
    // the manifest was given.
    const std::string version = packages.MainPackage()->PackageVersion();
    for (const std::string& line :
         {std::string("Start InitializeAsync Parcelry"), std::string("Initialized Parcelry"),
          std::string("Package Lumivane Initialized"), "Requested package Lumivane Version : " + version,
          std::string("Update package Lumivane Successfully"),
          std::string("Update package Covers Successfully")})
        EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, line)) << line;
}

// Unloading all assets invalidates what was loaded; before the manager was ever initialised it
// completes at once.
TEST_F(GlobalAssetPackagesTest, UnloadAllEndsEveryHandle) {
    GlobalAssetPackages& packages = GlobalAssetPackages::Instance();
    Engine::Task<void> early = packages.UnloadAllAsync();
    EXPECT_TRUE(early.IsCompleted());
    ASSERT_EQ(Initialize(), "");
    const auto handle = packages.MainPackage()->LoadAssetAsync<Engine::TextAsset>("Metadata_level");
    FramesUntil([&] { return handle->IsDone(); });
    // The asset has to be there first; otherwise the invalid handle at the end could come from a
    // failed load and not from the unload.
    ASSERT_NE(handle->GetAsset<Engine::TextAsset>(), nullptr);
    Complete(packages.UnloadAllAsync());
    EXPECT_FALSE(handle->IsValid());
}

// A location is valid only when the main package is set and lists it; a blank one is refused
// before the package is asked. Scenes load from the main package with their activation held or
// allowed.
TEST_F(GlobalAssetPackagesTest, MainPackageAccessGoesThroughTheManifest) {
    // With no main package set, the query answers false while the load throws.
    EXPECT_FALSE(MainPackageAccess::IsValidLocation("Scenes/Main Scene.scene"));
    EXPECT_THROW(MainPackageAccess::LoadScene("Scenes/Main Scene.scene", Engine::LoadSceneMode::Single, true),
                 Engine::InvalidOperationException);
    ASSERT_EQ(Initialize(), "");
    // "Main Scene" is the loaded scene's name but not a listed location, so it is refused:
    // locations match as the manifest writes them.
    for (const auto& [location, valid] :
         std::vector<std::pair<std::string, bool>>{{"Scenes/Main Scene.scene", true},
                                                   {"Metadata_level", true},
                                                   {"Main Scene", false},
                                                   {"", false},
                                                   {"   ", false},
                                                   {" \t\n", false}})
        EXPECT_EQ(MainPackageAccess::IsValidLocation(location), valid) << "'" << location << "'";

    const auto held =
        MainPackageAccess::LoadScene("Scenes/Main Scene.scene", Engine::LoadSceneMode::Additive, false);
    Frames(3);
    // With activation held, the load stops at 0.9 and stays unfinished however many frames pass;
    // AllowActivation lets it run to the end.
    EXPECT_FLOAT_EQ(held->Progress(), 0.9f);
    held->AllowActivation();
    FramesUntil([&] { return held->IsDone(); });
    EXPECT_EQ(held->Status(), Engine::OperationStatus::Succeeded);
    const auto single =
        MainPackageAccess::LoadScene("Scenes/Main Scene.scene", Engine::LoadSceneMode::Single, true);
    FramesUntil([&] { return single->IsDone(); });
    // The single load replaces the scene added above, so one scene remains although the same
    // location was loaded twice.
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 1u);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Main Scene");
}

struct BrokenPackage {
    // Becomes the last part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    // Breaks the Covers folder of the fixture.
    void (*breaks)(const Testing::PackageFolder&);
    // The expected start of the failure text, not necessarily all of it.
    const char* failure;
};

class BrokenPackageTest : public GlobalAssetPackagesTest,
                          public ::testing::WithParamInterface<BrokenPackage> {};

// One broken package fails the whole start-up with the step's message, and none of the four is set.
TEST_P(BrokenPackageTest, FailsTheStartUpAndSetsNone) {
    // Runs after SetUp has written four sound packages and before the start-up reads them, so the
    // damage is the only difference from a good run.
    GetParam().breaks(folder_);
    const std::string failure = Initialize();
    // Searching backwards from position 0 can only match at the front, so 0 means the text begins
    // with the expected failure. A start-up that wrongly succeeds gives "", which yields npos and
    // fails here.
    EXPECT_EQ(failure.rfind(GetParam().failure, 0), 0u) << failure;
    GlobalAssetPackages& packages = GlobalAssetPackages::Instance();
    EXPECT_FALSE(packages.HasAllPackages());
    EXPECT_EQ(packages.MainPackage(), nullptr);
    EXPECT_EQ(packages.CoverPackage(), nullptr);
}

// Each case stops at a different step: initialisation, version request, manifest load.
INSTANTIATE_TEST_SUITE_P(
    Steps,
    BrokenPackageTest,
    ::testing::Values(
        BrokenPackage{"NoFolder",
                      [](const Testing::PackageFolder& folder) {
                          std::filesystem::remove_all(folder.Folder("Covers"));
                      },
                      "Package Covers initialization failed: There is no package folder"},
        BrokenPackage{
            "NoVersion",
            [](const Testing::PackageFolder& folder) {
                const std::string none;
                folder.WriteManifest("Covers", {}, &none);
            },
            "Requested package Covers Version Error,Reason: The manifest of package Covers carries no "
            "version."},
        BrokenPackage{
            "EntryOutsideItsFolder",
            [](const Testing::PackageFolder& folder) {
                // The target really exists in the neighbouring folder, so the entry is refused for
                // leaving its own package and not for a missing file.
                folder.WriteText("Charts", "song.chart", "BPM(0, 120);");
                folder.WriteManifest("Covers", {{"Stolen", "Text", "../Charts/song.chart"}});
            },
            "Package Covers manifest load failed: The manifest refuses entry \"Stolen\" points outside the "
            "package folder: ../Charts/song.chart"}),
    [](const ::testing::TestParamInfo<BrokenPackage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Lumivane::GlobalManager

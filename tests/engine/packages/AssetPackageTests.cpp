#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/packages/AssetPackage.h"
#include "engine/packages/AssetPackageManager.h"
#include "engine/packages/TextAsset.h"
#include "engine/render/Sprite.h"
#include "support/HeldAssetLoader.h"
#include "support/PackageAppTest.h"

namespace Engine {
namespace {

using Lumivane::Testing::HeldAssetLoader;

class AssetPackageTest : public Lumivane::Testing::PackageAppTest {
  protected:
    // Runs the three start-up steps of a fresh package by hand and answers the first error, or
    // empty when all three succeed.
    std::string StartUpError(const std::string& name) {
        AssetPackageManager::Initialize();
        package_ = AssetPackageManager::CreatePackage(name);
        const auto initialized = package_->InitializeAsync(AssetPackageManager::BuiltinParameters(name));
        FramesUntil([&] { return initialized->IsDone(); });
        if (initialized->Failed())
            return initialized->Error();
        const auto version = package_->RequestPackageVersionAsync();
        FramesUntil([&] { return version->IsDone(); });
        if (version->Failed())
            return version->Error();
        const auto manifest = package_->LoadManifestAsync(version->PackageVersion());
        FramesUntil([&] { return manifest->IsDone(); });
        return manifest->Error();
    }

    std::shared_ptr<AssetPackage> package_;
};

// A manifest entry whose file lies outside the package folder fails the manifest load with the
// entry named, and the package then holds no location at all.
TEST_F(AssetPackageTest, ManifestWithAnEntryOutsideItsFolderIsRefused) {
    folder_.WriteText("Charts", "song.chart", "BPM(0, 120);");
    folder_.WriteManifest("Charts",
                          {{"song", "Text", "song.chart"}, {"escape", "Text", "../Covers/secret.txt"}});
    EXPECT_EQ(
        StartUpError("Charts"),
        "The manifest refuses entry \"escape\" points outside the package folder: ../Covers/secret.txt");
    EXPECT_FALSE(package_->HasLocation("song"));
    EXPECT_FALSE(package_->HasLocation("escape"));
    EXPECT_EQ(package_->Manifest(), nullptr);
}

// Each start-up step fails with its reason: no folder, no manifest, no stamped version, a
// manifest of another package; and the version asked for must be the stamped one.
TEST_F(AssetPackageTest, StartUpStepsFailWithTheirReason) {
    const std::string none;
    struct Case {
        const char* name;
        std::function<void(const Lumivane::Testing::PackageFolder&)> write;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"Missing", [](const auto&) {},
         "There is no package folder " + folder_.Folder("Missing").string() + "."},
        {"Empty", [](const auto& folder) { std::filesystem::create_directories(folder.Folder("Empty")); },
         "The package folder " + folder_.Folder("Empty").string() + " holds no manifest."},
        {"Unstamped", [&none](const auto& folder) { folder.WriteManifest("Unstamped", {}, &none); },
         "The manifest of package Unstamped carries no version."},
        {"Renamed",
         [](const auto& folder) {
             folder.WriteManifest("Other", {});
             std::filesystem::rename(folder.Folder("Other"), folder.Folder("Renamed"));
         },
         "The manifest belongs to package Other."},
    };
    for (const Case& c : cases) {
        c.write(folder_);
        EXPECT_EQ(StartUpError(c.name), c.error) << c.name;
    }

    folder_.WriteManifest("Audios", {});
    ASSERT_EQ(StartUpError("Audios"), "");
    const std::string stamped = package_->PackageVersion();
    EXPECT_EQ(stamped, PackageManifest::Read(folder_.Folder("Audios")).ComputeVersion());
    const auto again = package_->InitializeAsync(AssetPackageManager::BuiltinParameters("Audios"));
    EXPECT_EQ(again->Error(), "Package Audios has already been initialized.");
    const auto stale = package_->LoadManifestAsync("0000000000000000");
    FramesUntil([&] { return stale->IsDone(); });
    EXPECT_EQ(stale->Error(), "The manifest has version \"" + stamped + "\", not \"0000000000000000\".");
}

// Text, sprite and clip files are decoded off the main thread: each handle is still loading when
// it is returned, and ends with the decoded asset.
TEST_F(AssetPackageTest, DecodesEachKindOnTheWorkerPool) {
    folder_.WriteText("Lumivane", "Metadata/levels.json", "{\"levels\": []}");
    folder_.WritePng("Lumivane", "Covers/cover.png", 8, 4);
    folder_.WriteWav("Lumivane", "Sounds/tap.wav");
    folder_.WriteManifest("Lumivane", {{"Metadata_level", "Text", "Metadata/levels.json"},
                                       {"Cover", "Sprite", "Covers/cover.png"},
                                       {"Tap", "AudioClip", "Sounds/tap.wav"}});
    const auto package = Prepare("Lumivane");
    const auto text = package->LoadAssetAsync<TextAsset>("Metadata_level");
    const auto sprite = package->LoadAssetAsync<Sprite>("Cover");
    const auto clip = package->LoadAssetAsync<AudioClip>("Tap");
    for (const auto* handle : {&text, &sprite, &clip})
        EXPECT_EQ((*handle)->Status(), OperationStatus::Processing);
    FramesUntil([&] { return text->IsDone() && sprite->IsDone() && clip->IsDone(); });

    ASSERT_NE(text->GetAsset<TextAsset>(), nullptr) << text->Error();
    EXPECT_EQ(text->GetAsset<TextAsset>()->Text(), "{\"levels\": []}");
    EXPECT_EQ(text->GetAsset<TextAsset>()->Name(), "Metadata_level");
    ASSERT_NE(sprite->GetAsset<Sprite>(), nullptr) << sprite->Error();
    EXPECT_EQ(sprite->GetAsset<Sprite>()->GetRect().width, 8.0f);
    EXPECT_EQ(sprite->GetAsset<Sprite>()->GetRect().height, 4.0f);
    ASSERT_NE(clip->GetAsset<AudioClip>(), nullptr) << clip->Error();
    EXPECT_EQ(clip->GetAsset<AudioClip>()->Samples(), 4410);
    EXPECT_EQ(text->Progress(), 1.0f);
    // The asset is only given as the type it was loaded as.
    EXPECT_EQ(text->GetAsset<Sprite>(), nullptr);
}

// An object template entry names no file: it loads the builder registered at its location, and
// fails when none is registered there.
TEST_F(AssetPackageTest, ObjectTemplatesComeFromTheRegistry) {
    TemplateRegistry::Register("Prefabs/Listed",
                               []() -> GameObject& { return GameObject::Create("Listed"); });
    folder_.WriteManifest("Lumivane",
                          {{"Prefabs/Listed", "ObjectTemplate", ""}, {"Prefabs/Gone", "ObjectTemplate", ""}});
    const auto package = Prepare("Lumivane");
    const auto listed = package->LoadAssetAsync<ObjectTemplate>("Prefabs/Listed");
    const auto gone = package->LoadAssetAsync<ObjectTemplate>("Prefabs/Gone");
    FramesUntil([&] { return listed->IsDone() && gone->IsDone(); });
    ASSERT_NE(listed->GetAsset<ObjectTemplate>(), nullptr) << listed->Error();
    EXPECT_EQ(listed->GetAsset<ObjectTemplate>(), TemplateRegistry::Find("Prefabs/Listed"));
    EXPECT_EQ(gone->Error(), "No object template is registered at \"Prefabs/Gone\".");
}

// A location the manifest does not list, or one listed as another kind, gives a handle that has
// already failed with the reason; no load is started.
TEST_F(AssetPackageTest, UnknownLocationsAndOtherKindsFailAtOnce) {
    folder_.WriteText("Charts", "song.chart", "BPM(0, 120);");
    folder_.WriteManifest("Charts", {{"song", "Text", "song.chart"}});
    auto loader = std::make_shared<HeldAssetLoader>();
    const auto package = Prepare("Charts", loader);
    const auto unknown = package->LoadAssetAsync<TextAsset>("song.chart");
    const auto other_kind = package->LoadAssetAsync<Sprite>("song");
    EXPECT_EQ(unknown->Status(), OperationStatus::Failed);
    EXPECT_EQ(unknown->Error(), "Package Charts holds no asset at \"song.chart\".");
    EXPECT_EQ(other_kind->Status(), OperationStatus::Failed);
    EXPECT_EQ(other_kind->Error(), "The asset at \"song\" is a Text, not a Sprite.");
    EXPECT_EQ(loader->Started(), 0);
}

// Handles of one location share one load and one asset, which lives until the last of them is
// released; a load that failed is not joined, so asking again tries again.
TEST_F(AssetPackageTest, HandlesShareOneLoadUntilTheLastRelease) {
    folder_.WriteText("Charts", "song.chart", "BPM(0, 120);");
    folder_.WriteManifest("Charts", {{"song", "Text", "song.chart"}});
    auto loader = std::make_shared<HeldAssetLoader>();
    const auto package = Prepare("Charts", loader);

    const auto first = package->LoadAssetAsync<TextAsset>("song");
    const auto second = package->LoadAssetAsync<TextAsset>("song");
    std::vector<std::string> completed;
    first->AddCompleted([&completed](AssetHandle&) { completed.push_back("first"); });
    second->AddCompleted([&completed](AssetHandle&) { completed.push_back("second"); });
    EXPECT_EQ(loader->Started(), 1);
    loader->CompleteText("BPM(0, 120);");
    EXPECT_EQ(completed, (std::vector<std::string>{"first", "second"}));
    ASSERT_NE(first->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(first->GetAsset<TextAsset>(), second->GetAsset<TextAsset>());

    const std::weak_ptr<TextAsset> asset = first->GetSharedAsset<TextAsset>();
    first->Release();
    EXPECT_FALSE(first->IsValid());
    EXPECT_EQ(first->GetAsset<TextAsset>(), nullptr);
    EXPECT_FALSE(asset.expired());
    second->Release();
    EXPECT_TRUE(asset.expired());

    const auto failing = package->LoadAssetAsync<TextAsset>("song");
    loader->Fail("The disk is gone.");
    EXPECT_EQ(failing->Status(), OperationStatus::Failed);
    EXPECT_EQ(failing->Error(), "The disk is gone.");
    const auto retry = package->LoadAssetAsync<TextAsset>("song");
    EXPECT_EQ(loader->Started(), 3);
    EXPECT_EQ(retry->Status(), OperationStatus::Processing);
}

// Unloading the whole package invalidates every handle: a finished one loses its asset, a running
// one ends as failed (its waiters are told) and the loader's late result is dropped.
TEST_F(AssetPackageTest, UnloadingAllAssetsEndsEveryHandle) {
    folder_.WriteText("Charts", "a.chart", "a");
    folder_.WriteText("Charts", "b.chart", "b");
    folder_.WriteManifest("Charts", {{"a", "Text", "a.chart"}, {"b", "Text", "b.chart"}});
    auto loader = std::make_shared<HeldAssetLoader>();
    const auto package = Prepare("Charts", loader);
    const auto done = package->LoadAssetAsync<TextAsset>("a");
    loader->CompleteText("a");
    const auto running = package->LoadAssetAsync<TextAsset>("b");
    bool told = false;
    running->AddCompleted([&told](AssetHandle&) { told = true; });

    const auto unload = package->UnloadAllAssetsAsync();
    EXPECT_EQ(unload->Status(), OperationStatus::Succeeded);
    EXPECT_FALSE(done->IsValid());
    EXPECT_EQ(done->GetAsset<TextAsset>(), nullptr);
    EXPECT_FALSE(running->IsValid());
    EXPECT_TRUE(told);
    EXPECT_EQ(running->Status(), OperationStatus::Failed);
    loader->CompleteText("b");
    EXPECT_EQ(running->GetAsset<TextAsset>(), nullptr);
}

// Unloading the unused assets forgets only what nothing holds: a held asset and a running load
// carry on, and a released location loads afresh.
TEST_F(AssetPackageTest, UnloadingUnusedAssetsKeepsWhatIsHeld) {
    folder_.WriteText("Covers", "a.txt", "a");
    folder_.WriteText("Covers", "b.txt", "b");
    folder_.WriteText("Covers", "c.txt", "c");
    folder_.WriteManifest("Covers", {{"a", "Text", "a.txt"}, {"b", "Text", "b.txt"}, {"c", "Text", "c.txt"}});
    auto loader = std::make_shared<HeldAssetLoader>();
    const auto package = Prepare("Covers", loader);
    const auto held = package->LoadAssetAsync<TextAsset>("a");
    loader->CompleteText("a");
    const auto released = package->LoadAssetAsync<TextAsset>("b");
    loader->CompleteText("b");
    released->Release();
    const auto running = package->LoadAssetAsync<TextAsset>("c");
    ASSERT_EQ(package->RecordCount(), 3u);

    EXPECT_EQ(package->UnloadUnusedAssetsAsync()->Status(), OperationStatus::Succeeded);
    EXPECT_EQ(package->RecordCount(), 2u);
    ASSERT_NE(held->GetAsset<TextAsset>(), nullptr);
    EXPECT_EQ(held->GetAsset<TextAsset>()->Text(), "a");
    loader->CompleteText("c");
    EXPECT_EQ(running->Status(), OperationStatus::Succeeded);
    const auto again = package->LoadAssetAsync<TextAsset>("b");
    EXPECT_EQ(loader->Started(), 4);
    EXPECT_EQ(again->Status(), OperationStatus::Processing);
}

// A scene loads through the package only when its manifest lists it as a scene; with its
// activation held the load waits at 0.9 until it is allowed.
TEST_F(AssetPackageTest, ScenesLoadOnlyWhenListed) {
    SceneRegistry::Register("Scenes/Listed.scene", [](Scene) {});
    SceneRegistry::Register("Scenes/Unlisted.scene", [](Scene) {});
    folder_.WriteManifest("Lumivane", {{"Scenes/Listed.scene", "Scene", ""}});
    const auto package = Prepare("Lumivane");

    const auto unlisted = package->LoadSceneAsync("Scenes/Unlisted.scene", LoadSceneMode::Additive, false);
    EXPECT_EQ(unlisted->Status(), OperationStatus::Failed);
    EXPECT_EQ(unlisted->Error(), "Package Lumivane holds no scene at \"Scenes/Unlisted.scene\".");

    const auto listed = package->LoadSceneAsync("Scenes/Listed.scene", LoadSceneMode::Additive, true);
    Frames(3);
    EXPECT_FALSE(listed->IsDone());
    EXPECT_FLOAT_EQ(listed->Progress(), 0.9f);
    bool completed = false;
    listed->AddCompleted([&completed](SceneHandle&) { completed = true; });
    listed->AllowActivation();
    FramesUntil([&] { return listed->IsDone(); });
    EXPECT_TRUE(completed);
    EXPECT_EQ(listed->Status(), OperationStatus::Succeeded);
    EXPECT_TRUE(SceneManager::GetSceneByName("Listed").IsValid());
}

}  // namespace
}  // namespace Engine

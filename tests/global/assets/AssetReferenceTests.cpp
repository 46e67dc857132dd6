#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/packages/TextAsset.h"
#include "support/HeldAssetLoader.h"
#include "support/PackageAppTest.h"
#include "utilities/assets/AssetReference.h"

namespace Lumivane::Utilities::Assets {
namespace {

using Engine::TextAsset;

// Watches one load of a reference: its result once it ended, or the text of its failure.
struct Outcome {
    std::optional<bool> result;
    std::string failure;
    bool Ended() const { return result.has_value() || !failure.empty(); }
};

Engine::Task<void> Watch(Engine::Task<bool> load, Outcome& outcome) {
    try {
        outcome.result = co_await std::move(load);
    } catch (const Engine::InvalidOperationException& error) {
        outcome.failure = error.what();
    }
}

class AssetReferenceTest : public Testing::PackageAppTest {
  protected:
    void SetUp() override {
        PackageAppTest::SetUp();
        folder_.WriteText("Charts", "a.chart", "a");
        folder_.WriteText("Charts", "b.chart", "b");
        folder_.WriteManifest("Charts", {{"a", "Text", "a.chart"}, {"b", "Text", "b.chart"}});
        package_ = Prepare("Charts", loader_);
    }
    void TearDown() override {
        package_.reset();
        PackageAppTest::TearDown();
    }

    std::shared_ptr<Testing::HeldAssetLoader> loader_ = std::make_shared<Testing::HeldAssetLoader>();
    std::shared_ptr<Engine::AssetPackage> package_;
};

// Two loads in a row start one package load; both complete with the same outcome once it ends.
TEST_F(AssetReferenceTest, TwoLoadsJoinOnePackageLoad) {
    AssetReference<TextAsset> reference("a", package_);
    Outcome first, second;
    Engine::Task<void> watching_first = Watch(reference.LoadAsync(), first);
    Engine::Task<void> watching_second = Watch(reference.LoadAsync(), second);
    Frames(2);
    EXPECT_EQ(loader_->Started(), 1);
    EXPECT_FALSE(first.Ended());
    loader_->CompleteText("a");
    FramesUntil([&] { return first.Ended() && second.Ended(); });
    EXPECT_EQ(first.result, true);
    EXPECT_EQ(second.result, true);
    ASSERT_TRUE(reference.HasAsset());
    EXPECT_EQ(reference.Asset()->Text(), "a");
    // Once loaded, another load answers at once and starts nothing.
    EXPECT_TRUE(Complete(reference.LoadAsync()));
    EXPECT_EQ(loader_->Started(), 1);
}

// A release during the load clears the reference at once and the pending load answers false; the
// handle is let go, and the release's action runs, only once the package has finished the load.
TEST_F(AssetReferenceTest, ReleaseDuringALoadWaitsForThePackage) {
    AssetReference<TextAsset> reference("a", package_);
    Outcome load;
    Engine::Task<void> watching = Watch(reference.LoadAsync(), load);
    const std::shared_ptr<Engine::AssetHandle> handle = reference.Handle();
    ASSERT_NE(handle, nullptr);
    std::vector<std::string> events;
    EXPECT_TRUE(reference.ReleaseThen([&events] { events.push_back("released"); }));
    EXPECT_EQ(reference.Location(), "");
    EXPECT_EQ(reference.Package(), nullptr);
    EXPECT_EQ(reference.Handle(), nullptr);

    FramesUntil([&] { return load.Ended(); });
    EXPECT_EQ(load.result, false);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(handle->IsValid());

    loader_->CompleteText("a");
    EXPECT_EQ(events, std::vector<std::string>{"released"});
    EXPECT_FALSE(handle->IsValid());
}

// A failed load lets its handle go before it throws, so every load that joined it fails alike and
// the next load starts afresh instead of joining the dead one.
TEST_F(AssetReferenceTest, FailedLoadIsRetriedByTheNextLoad) {
    AssetReference<TextAsset> reference("a", package_);
    Outcome first, joined;
    Engine::Task<void> watching_first = Watch(reference.LoadAsync(), first);
    Engine::Task<void> watching_joined = Watch(reference.LoadAsync(), joined);
    loader_->Fail("The disk is gone.");
    FramesUntil([&] { return first.Ended() && joined.Ended(); });
    EXPECT_EQ(first.failure, "Failed to load asset, location: a, error: The disk is gone..");
    EXPECT_EQ(joined.failure, first.failure);
    EXPECT_EQ(reference.Handle(), nullptr);
    EXPECT_FALSE(reference.HasAsset());

    Outcome retry;
    Engine::Task<void> watching_retry = Watch(reference.LoadAsync(), retry);
    EXPECT_EQ(loader_->Started(), 2);
    loader_->CompleteText("a");
    FramesUntil([&] { return retry.Ended(); });
    EXPECT_EQ(retry.result, true);
    ASSERT_TRUE(reference.HasAsset());
    EXPECT_EQ(reference.Asset()->Text(), "a");
}

// A switch answers what its load answers: false, with the reference left empty, for a location the
// package does not hold; true for one it holds, whose asset replaces the old one.
TEST_F(AssetReferenceTest, SwitchAnswersItsLoad) {
    AssetReference<TextAsset> reference("a", package_);
    Outcome load;
    Engine::Task<void> watching = Watch(reference.LoadAsync(), load);
    loader_->CompleteText("a");
    FramesUntil([&] { return load.Ended(); });

    EXPECT_FALSE(Complete(reference.SwitchAsync("missing", package_)));
    EXPECT_FALSE(reference.HasAsset());
    EXPECT_EQ(reference.Handle(), nullptr);

    Outcome switched;
    Engine::Task<void> switching = Watch(reference.SwitchAsync("b", package_), switched);
    loader_->CompleteText("b");
    FramesUntil([&] { return switched.Ended(); });
    EXPECT_EQ(switched.result, true);
    EXPECT_EQ(reference.Location(), "b");
    ASSERT_TRUE(reference.HasAsset());
    EXPECT_EQ(reference.Asset()->Text(), "b");
}

// Without any package the load throws; a location the package lacks answers false and keeps no
// handle; an empty reference logs what it lacks when asked for its asset.
TEST_F(AssetReferenceTest, MissingPackageLocationOrAssetAreReported) {
    AssetReference<TextAsset> orphan("a");
    Outcome no_package;
    Engine::Task<void> watching = Watch(orphan.LoadAsync(), no_package);
    EXPECT_EQ(no_package.failure, "Resource package is null, location: a.");

    AssetReference<TextAsset> stranger("c", package_);
    EXPECT_FALSE(Complete(stranger.LoadAsync()));
    EXPECT_EQ(stranger.Handle(), nullptr);

    EXPECT_EQ(stranger.Asset(), nullptr);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "Asset is null : c"));
    stranger.Release();
    log_.Clear();
    EXPECT_EQ(stranger.Asset(), nullptr);
    ASSERT_EQ(log_.Entries().size(), 1u);
    EXPECT_EQ(log_.Entries()[0].message, "Asset is null : ");
    EXPECT_EQ(loader_->Started(), 0);
}

// A reference destroyed while its load runs lets the handle go once the load ends, and the load
// answers false instead of touching the destroyed reference.
TEST_F(AssetReferenceTest, DestroyedReferenceEndsItsLoadQuietly) {
    Outcome load;
    std::shared_ptr<Engine::AssetHandle> handle;
    Engine::Task<void> watching;
    {
        AssetReference<TextAsset> reference("a", package_);
        watching = Watch(reference.LoadAsync(), load);
        handle = reference.Handle();
    }
    FramesUntil([&] { return load.Ended(); });
    EXPECT_EQ(load.result, false);
    loader_->CompleteText("a");
    EXPECT_FALSE(handle->IsValid());
}

}  // namespace
}  // namespace Lumivane::Utilities::Assets

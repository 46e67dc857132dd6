#pragma once

// Fixture for the suites that load through asset packages: a fixed-step application on the null
// platform, whose loop runs components and tasks, over a temporary content root (PackageFolder)
// that Resources points at. Frames are pumped with short waits for worker hops in between, so a
// decode on the worker pool is seen without sleeping blindly. Every package is forgotten after
// the test, and the log is captured.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/packages/AssetPackageManager.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "engine/tasks/Task.h"
#include "support/PackageFolder.h"

namespace Lumivane::Testing {

class PackageAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_root_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(folder_.Root().string());
        Engine::SceneRegistry::Register("Tests/Package Scene.scene", [](Engine::Scene) {});
        app_ = std::make_unique<Engine::Application>(Platform(), Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Package Scene", Hooks());
    }
    void TearDown() override {
        Engine::AssetPackageManager::Destroy();
        app_.reset();
        Engine::Resources::SetRoot(previous_root_);
    }

    // The platform the application runs on and its start-up hooks; a suite that mixes audio
    // offline gives its own.
    virtual Engine::IPlatform& Platform() { return platform_; }
    virtual Engine::StartupHooks Hooks() { return {}; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app_->RunFrame();
    }

    // Runs frames until the condition holds (at most 500), waiting briefly for worker hops.
    template <typename Predicate>
    void FramesUntil(Predicate done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            app_->RunFrame();
            if (!done())
                Engine::MainThreadScheduler::Current()->WaitForPostedWorkForTesting(
                    std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(done());
    }

    // Runs frames until the task has ended; answers its result or rethrows its failure.
    template <typename T>
    T Complete(Engine::Task<T> task) {
        FramesUntil([&task] { return task.IsCompleted(); });
        return task.ResultForTesting();
    }

    // The package of that name, created, initialised from its folder (with the built-in loader
    // unless one is given), its version requested and its manifest loaded. Fails the test when a
    // step fails.
    std::shared_ptr<Engine::AssetPackage> Prepare(const std::string& name,
                                                  std::shared_ptr<Engine::IAssetLoader> loader = nullptr) {
        Engine::AssetPackageManager::Initialize();
        std::shared_ptr<Engine::AssetPackage> package = Engine::AssetPackageManager::CreatePackage(name);
        Engine::PackageParameters parameters = Engine::AssetPackageManager::BuiltinParameters(name);
        if (loader)
            parameters.loader = std::move(loader);
        const auto initialized = package->InitializeAsync(std::move(parameters));
        FramesUntil([&] { return initialized->IsDone(); });
        EXPECT_EQ(initialized->Error(), "");
        const auto version = package->RequestPackageVersionAsync();
        FramesUntil([&] { return version->IsDone(); });
        EXPECT_EQ(version->Error(), "");
        const auto manifest = package->LoadManifestAsync(version->PackageVersion());
        FramesUntil([&] { return manifest->IsDone(); });
        EXPECT_EQ(manifest->Error(), "");
        return package;
    }

    PackageFolder folder_;
    Engine::Log::ScopedCapture log_;
    Engine::NullPlatform platform_;

  private:
    std::string previous_root_;
    std::unique_ptr<Engine::Application> app_;
};

}  // namespace Lumivane::Testing

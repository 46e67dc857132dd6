#pragma once

// The common ground of the GL suites: a headless window drawing a pipeline, a fixed-step
// application started on an empty scene (or one a suite fills), and reads of the screen or a
// render target, with screenshots into the suite's artifact folder. Held by a fixture or a test;
// where no GL context can be made, Start marks the test skipped (failed under CI) and returns
// false, and the test returns at once.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTarget.h"
#include "support/ArtifactPath.h"
#include "support/GlPlatform.h"

namespace Lumivane::Testing {

class GlScene {
  public:
    // Draws its own pipeline, or the given one (which must outlive the scene).
    GlScene() : pipeline_(&own_pipeline_) {}
    explicit GlScene(Engine::RenderPipeline& pipeline) : pipeline_(&pipeline) {}
    GlScene(const GlScene&) = delete;
    GlScene& operator=(const GlScene&) = delete;
    ~GlScene() { Stop(); }

    // A width x height window, and the application on an empty scene that build (when given)
    // fills as it loads.
    bool Start(int width, int height, std::function<void()> build = {}) {
        platform_ = MakeGlPlatform(width, height, *pipeline_);
        if (!platform_)
            return false;
        width_ = width;
        height_ = height;
        Engine::SceneRegistry::Register("Tests/GL Scene.scene", [build = std::move(build)](Engine::Scene) {
            if (build)
                build();
        });
        app_ = std::make_unique<Engine::Application>(null_platform_, Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("GL Scene");
        return true;
    }

    // Ends the application and closes the window before what the scene used goes away.
    void Stop() {
        pipeline_->ClearFeatures();
        app_.reset();
        platform_.reset();
    }

    Engine::RenderPipeline& Pipeline() { return *pipeline_; }
    Engine::Application& App() { return *app_; }
    Engine::SdlPlatform& Platform() { return *platform_; }
    Engine::GlDevice& Device() { return platform_->Device(); }

    // Runs frames, then draws the screen and reads it, bottom row first.
    std::vector<Engine::Color32> Shot(int frames = 0) {
        for (int i = 0; i < frames; ++i)
            app_->RunFrame();
        Device().RenderFrame(*pipeline_);
        std::vector<Engine::Color32> pixels;
        Device().ReadPixels(nullptr, width_, height_, pixels);
        return pixels;
    }
    // The pixels of a render target, bottom row first.
    std::vector<Engine::Color32> Read(Engine::RenderTarget& target) {
        std::vector<Engine::Color32> pixels;
        Device().ReadPixels(&target, 0, 0, pixels);
        return pixels;
    }
    // Saves the last drawn screen (or the target) as name among the suite's artifacts.
    void Save(std::string_view name, Engine::RenderTarget* target = nullptr) {
        if (target != nullptr)
            Device().SaveScreenshot(ArtifactPath(name), target, 0, 0);
        else
            Device().SaveScreenshot(ArtifactPath(name), nullptr, width_, height_);
    }

  private:
    Engine::RenderPipeline own_pipeline_;
    Engine::RenderPipeline* pipeline_;
    Engine::NullPlatform null_platform_;
    std::unique_ptr<Engine::SdlPlatform> platform_;
    std::unique_ptr<Engine::Application> app_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Lumivane::Testing

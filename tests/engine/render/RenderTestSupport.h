#pragma once

// Shared fixture of the render suites: a fixed-step application on the null platform, started
// on an empty scene so that tests can make game objects, with the screen at 1920 x 1080.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Screen.h"

namespace Engine::Testing {

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(1920, 1080);
        SceneRegistry::Register("Tests/Render Scene.scene", [](Scene) {});
        app_ = std::make_unique<Application>(platform_, ApplicationOptions{1.0 / 60.0});
        app_->Start("Render Scene");
    }
    void TearDown() override { app_.reset(); }

    NullPlatform platform_;
    std::unique_ptr<Application> app_;
};

}  // namespace Engine::Testing

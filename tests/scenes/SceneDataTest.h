#pragma once

// The fixture of the scene-data suites: a render test whose resources are read from the build's
// content root, with the previous root put back afterwards.

#include <string>

#include "engine/render/RenderTestSupport.h"
#include "engine/resources/Resources.h"

namespace Lumivane::Scenes::Testing {

class SceneDataTest : public Engine::Testing::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        previous_root_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(LUMIVANE_CONTENT_ROOT);
    }
    void TearDown() override {
        Engine::Resources::SetRoot(previous_root_);
        RenderTest::TearDown();
    }

  private:
    std::string previous_root_;
};

}  // namespace Lumivane::Scenes::Testing

#pragma once
// A development aid that plays one chart in the gameplay scene without the song selection: placed
// on the gameplay manager's object, it reads a chart and a song from the built-in resources when
// the scene starts, hands them to the play controller and, if asked, starts the play at once.
// Nothing in the game adds it. Main thread only.
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Gameplay {

class GameplayPreviewLoader : public Engine::Component {
  public:
    struct Settings {
        // Resource paths without extension; the chart must be stored with a text extension.
        std::string chartResourcePath = "test/2";
        std::string audioResourcePath = "test/100.01";
        bool autoPlay = true;
        bool autoJudgement = true;
        // A multiple of the standard note speed 6.
        float noteSpeedMultiplier = 1.0f;
    };

    GameplayPreviewLoader() = default;
    explicit GameplayPreviewLoader(Settings settings) : settings_(std::move(settings)) {}

  protected:
    void Start() override;

  private:
    Engine::Task<void> Load(Engine::CancellationToken token);

    Settings settings_;
};

}  // namespace Lumivane::Gameplay

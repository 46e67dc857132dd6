#pragma once

// A gameplay scene for the suites and benchmarks: the real chart, judgement, combo and score
// services behind the registry, with recording render, particle and hit-sound services that share
// one journal. Frames are run by hand at chosen chart times. Main thread only.

#include <memory>
#include <sstream>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/headless/HeadlessServiceSet.h"
#include "tests/gameplay/support/ServiceDoubles.h"

namespace Lumivane::Gameplay::Testing {

using RecordingServiceSet =
    Headless::HeadlessServiceSet<RecordingRenderService, RecordingParticleService, RecordingHitSoundService>;

class GameplayRig {
  public:
    GameplayRig() {
        Engine::SceneRegistry::Register("Tests/Gameplay Rig.scene",
                                        [this](Engine::Scene) { services = RecordingServiceSet::Build(); });
        app_ = std::make_unique<Engine::Application>(platform_, Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Gameplay Rig");
        services.render->journal = &journal;
        services.particles->journal = &journal;
        services.hit_sounds->journal = &journal;
    }

    static std::unique_ptr<Chart::Chart> Read(std::string_view text) {
        std::istringstream stream{std::string(text)};
        return Chart::ChartReader(stream).Read();
    }

    // Loads the chart; the song stands at chart time 0, where the load restarts the play.
    void Load(std::string_view text) { services.chart->Load(Read(text)); }

    // One play frame at a chart time: display pass, judging pass, judgement tick.
    void Frame(int time_ms) { services.Frame(time_ms); }
    // One application frame, which runs deferred destroys.
    void RunFrame() { app_->RunFrame(); }

    Journal journal;
    RecordingServiceSet services;

  private:
    Engine::NullPlatform platform_;
    std::unique_ptr<Engine::Application> app_;
};

}  // namespace Lumivane::Gameplay::Testing

#pragma once

// The boot scene's one component: it fades the logo in, runs the one-time global start-up, loads
// "Start Scene" from the main package with its activation held until the load reaches 0.9 and the
// logo has shown for at least logoDuration seconds of real time, then fades the logo out and
// destroys its own object, which it keeps across the scene load. A failed start-up or scene load
// logs "Startup failed. The game will remain on the boot scene." with the failure, and the logo
// stays. Fades step by at most 1/30 s a frame, so a long first frame does not skip them. Main
// thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/packages/SceneHandle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace Lumivane::Scenes::BootScene {

class BootLoader final : public Engine::Component {
  public:
    static constexpr float kMaxFadeStep = 1.0f / 30.0f;  // s

    // Scene data.
    struct Fields {
        Engine::WeakHandle<Engine::CanvasGroup> logo;
        float logoFadeDuration = 0.3f;  // s
        float logoDuration = 2.0f;      // s from the start of the boot until the start scene may show
    };

    explicit BootLoader(Fields fields) : fields_(std::move(fields)) {}

  protected:
    void Start() override;

  private:
    Engine::Task<void> RunAsync(Engine::CancellationToken token);
    Engine::Task<void> FadeLogoAsync(float target, Engine::CancellationToken token);

    Fields fields_;
    double start_time_ = 0.0;  // s of real time since the application started
    std::shared_ptr<Engine::SceneHandle> scene_;
};

}  // namespace Lumivane::Scenes::BootScene

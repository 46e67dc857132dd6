#pragma once

// The main scene's controller, the hub between the start scene and song select: it offers the
// first-run tutorial, opens song select for a signed-in player and the login window otherwise,
// and keeps the loading screen up until the background video shows its first picture or a
// deadline passes (a video that fails or stays dark only warns). The songs button is ignored
// while a scene change runs and once the scene is being left. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/video/VideoPlayer.h"
#include "utilities/loading/ISceneReady.h"

namespace Lumivane::Scenes::MainScene {

class MainSceneManager final : public Engine::Component, public Utilities::Loading::ISceneReady {
  public:
    // Scene data; without a video player the readiness skips the video wait.
    struct Fields {
        Engine::WeakHandle<Engine::VideoPlayer> backgroundVideo;
        float readyTimeout = 5.0f;  // seconds of real time
        Engine::WeakHandle<Engine::Button> songsButton;
    };

    explicit MainSceneManager(Fields fields) : fields_(std::move(fields)) {}

    void OpenSongs();
    Engine::Task<void> WaitUntilReady(Engine::CancellationToken cancellation) override;
    bool IsLeaving() const { return leaving_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Task<void> PrepareBackgroundAsync(Engine::CancellationToken cancellation);
    Engine::Task<void> LeaveAsync();

    Fields fields_;
    bool leaving_ = false;
    Engine::EventHandlerId songs_handler_ = 0;
};

}  // namespace Lumivane::Scenes::MainScene

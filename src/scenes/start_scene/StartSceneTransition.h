#pragma once

// The tap that leaves the start scene. Once start-up has finished and the notice (when there is
// one) is ready, the first pointer press of a frame that lands on no user-interface element plays
// the transition sound and starts the transition: the title slides down and fades, the polygon
// drops, grows and fades, and a white overlay (StartSceneFade) fades in; then the overlay loads
// the destination, waits for it to be ready and reveals it. The tap is taken once; a failed load
// puts the title and polygon back and takes the next tap. The press is read in LateUpdate, after
// the event system has handled the frame's input. Main thread only.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "scenes/start_scene/StartSceneFade.h"
#include "scenes/start_scene/StartSceneNotice.h"

namespace Lumivane::Scenes::StartScene {

class StartSceneTransition final : public Engine::Component {
  public:
    // Scene data.
    struct Fields {
        std::string destinationScene = "Main Scene";
        // Found by the object names "Title" and "Polygon" when not set.
        Engine::WeakHandle<Engine::RectTransform> title;
        Engine::WeakHandle<Engine::RectTransform> polygon;
        // Those of the title and polygon (added when missing) when not set.
        Engine::WeakHandle<Engine::CanvasGroup> titleGroup;
        Engine::WeakHandle<Engine::CanvasGroup> polygonGroup;
        float titleDuration = 0.5f;    // s
        float polygonDuration = 1.0f;  // s
        float polygonEndScale = 5.9f;
        float lensIntensityEnd = -0.4f;
        float lensDuration = 0.8f;  // s
        Engine::Color fadeColor{1.0f, 1.0f, 1.0f, 1.0f};
        float fadeOutDuration = 0.8f;  // s
        float loadDelay = 0.15f;       // s
        float revealHold = 0.1f;       // s
        float revealDuration = 0.8f;   // s
        Engine::WeakHandle<StartSceneNotice> notice;
    };

    explicit StartSceneTransition(Fields fields) : fields_(std::move(fields)) {}

    bool HasStarted() const { return started_; }
    // Whether a tap now would start the transition (before the press and raycast tests).
    bool AcceptsTap() const;

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    // Where the title and polygon stood when the transition began, to put them back after a
    // failed load.
    struct Pose {
        Engine::Vector2 position;
        Engine::Vector3 scale;
        float alpha = 1.0f;
    };

    void Begin();
    void OnLoadFailed();
    Engine::Task<void> RunAsync(Engine::CancellationToken token);
    Engine::Task<void> TitleAsync(Engine::CancellationToken token);
    Engine::Task<void> PolygonAsync(Engine::CancellationToken token);
    static std::optional<Pose> PoseOf(Engine::RectTransform* rect, Engine::CanvasGroup* group);
    static void Restore(Engine::RectTransform* rect,
                        Engine::CanvasGroup* group,
                        const std::optional<Pose>& pose);

    Fields fields_;
    Engine::WeakHandle<StartSceneFade> fade_;
    std::optional<Pose> title_pose_;
    std::optional<Pose> polygon_pose_;
    bool started_ = false;
};

}  // namespace Lumivane::Scenes::StartScene

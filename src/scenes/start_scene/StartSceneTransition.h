#pragma once

// The tap that leaves the start scene. Once start-up has finished and the notice (when there is
// one) is ready, the first pointer press of a frame that lands on no user-interface element plays
// the transition sound and starts the transition: the title slides down and fades, the polygon
// drops, grows and fades, and a white overlay (StartSceneFade) fades in; then the overlay loads
// the destination, waits for it to be ready and reveals it. The volume's lens distortion swells
// the picture meanwhile. The tap is taken once; a failed load
// puts the title and polygon back and takes the next tap. The press is read in LateUpdate, after
// the event system has handled the frame's input. Main thread only.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/LensDistortion.h"
#include "engine/render/Volume.h"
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
        // Any volume of the scene when not set; its profile's lens distortion is animated.
        Engine::WeakHandle<Engine::Volume> postVolume;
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
    Engine::Task<void> LensAsync(Engine::CancellationToken token);
    // The lens distortion of the volume's profile, or null.
    Engine::LensDistortion* Lens() const;
    static std::optional<Pose> PoseOf(Engine::RectTransform* rect, Engine::CanvasGroup* group);
    static void Restore(Engine::RectTransform* rect,
                        Engine::CanvasGroup* group,
                        const std::optional<Pose>& pose);

    Fields fields_;
    Engine::WeakHandle<StartSceneFade> fade_;
    std::optional<Pose> title_pose_;
    std::optional<Pose> polygon_pose_;
    // The lens as the transition found it.
    struct LensPose {
        bool active = false;
        bool overridden = false;
        float intensity = 0.0f;
    };
    std::optional<LensPose> lens_pose_;
    bool started_ = false;
};

}  // namespace Lumivane::Scenes::StartScene

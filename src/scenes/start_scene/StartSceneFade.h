#pragma once

// The start transition's full-screen fade ("StartSceneFade", sorting order 32767), kept across
// scene loads. It runs what must outlive the start scene: the load of the destination (which
// destroys the start scene and its transition component), the wait for the new scene's
// readiness, the end sound, the hold, the reveal and its own destruction, all under its own
// destruction token, so the white overlay never stays over the new scene. A failed load is logged,
// fades back out, destroys the overlay and reports back, so the player can tap again. Fades run
// on scaled time; the overlay blocks raycasts while it fades in. Main thread only.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace Lumivane::Scenes::StartScene {

class StartSceneFade final : public Engine::Component {
  public:
    static constexpr int kSortingOrder = 32767;
    static constexpr float kMinDuration = 0.01f;  // s

    struct Reveal {
        float hold = 0.1f;      // s before the reveal
        float duration = 0.8f;  // s
    };

    explicit StartSceneFade(Engine::WeakHandle<Engine::CanvasGroup> group) : group_(std::move(group)) {}

    // A new overlay at alpha 0 whose child "Fill" is a full-screen rectangle of the colour that
    // takes no pointer hits.
    static StartSceneFade& Create(Engine::Color color);

    Engine::CanvasGroup* Group() const { return group_.Get(); }

    // The alpha at s = clamp01(t / max(duration, 0.01)) of a fade from a to b (s squared with
    // ease_in).
    static float FadeAlpha(float a, float b, float t, float duration, bool ease_in);
    // Fades the overlay from a to b over duration seconds.
    Engine::Task<void> FadeAsync(float a, float b, float duration, bool ease_in);
    // Loads the scene (single, activation allowed) and, once it is ready, reveals it and destroys
    // the overlay; on a failed load calls on_failed after the overlay has faded back out and is
    // gone. Not awaited: it runs on for as long as the overlay lives.
    void LoadAndReveal(std::string scene_name, Reveal reveal, std::function<void()> on_failed);

  private:
    Engine::Task<void> FadeOn(float a,
                              float b,
                              float duration,
                              bool ease_in,
                              Engine::CancellationToken token);
    Engine::Task<void> LoadAndRevealAsync(std::string scene_name,
                                          Reveal reveal,
                                          std::function<void()> on_failed,
                                          Engine::CancellationToken token);

    Engine::WeakHandle<Engine::CanvasGroup> group_;
};

}  // namespace Lumivane::Scenes::StartScene

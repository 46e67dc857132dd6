#pragma once

// The service that changes scenes and the full-screen overlay that hides the change. Every scene
// change after the start scene goes through it: the new scene is loaded additively from the main
// asset package under the overlay while the old scenes stay loaded and hidden, and the old scenes
// are unloaded only once every component of the new scene that implements ISceneReady has said it
// may be shown. A failure before that puts the old scenes back as they were. One change runs at a
// time; a request made meanwhile is dropped ("Scene change to TO dropped" in the log) and its
// operation answers false, so callers act only on a change that ran.
//
// The overlay is the object template "Prefabs_Loading Canvas" of the main package, made once and
// kept across scenes. A creation that finds no intact hierarchy destroys the clone and fails, and
// the next change tries again. For gameplay changes the overlay shows the song card.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "scenes/game_flow/SongSelection.h"
#include "utilities/loading/SongLoadingPresentation.h"
#include "utilities/singleton/GlobalSingleton.h"

namespace Lumivane::Utilities::Loading {

class LoadingCanvas final : public Singleton::GlobalSingleton<LoadingCanvas> {
  public:
    static constexpr std::string_view kTemplateLocation = "Prefabs_Loading Canvas";
    using Work = std::function<Engine::Task<void>(Engine::CancellationToken)>;
    using Selection = std::shared_ptr<const Scenes::GameFlow::SongSelection>;

    // What a change plays and fades besides itself (sound effects, menu music); each may be empty.
    struct Sounds {
        std::function<void()> transition_start;
        std::function<void()> transition_end;
        // Asked with the target's name; fades the menu music out for scenes that have their own.
        std::function<void(std::string_view)> before_scene;
    };
    static void SetSounds(Sounds sounds);

    // A LoadingCanvas exists in the loaded scenes and is busy.
    static bool IsTransitioning();

    // Each answers true when the change ran, false when it was dropped; a failed change throws
    // after it has rolled back (or, past the point of no return, after the overlay is reset).
    static Engine::Task<bool> LoadSceneAsync(std::string scene_name);
    static Engine::Task<bool> LoadSceneWithWorkAsync(std::string scene_name, Work work);
    // "Gameplay" with the session's preparation as work and the selection on the song card.
    static Engine::Task<bool> LoadGameplayAsync(Selection selection);
    static Engine::Task<bool> ChangeSceneAsync(std::string scene_name, Work work, Selection selection);
    // Completes when the canvas exists; one shared creation for every caller.
    static Engine::Task<void> EnsureCreatedAsync();
    // Awaits WaitUntilReady of every ISceneReady component of the scene, one after another, in
    // hierarchy order (inactive objects included).
    static Engine::Task<void> WaitForSceneReadyAsync(Engine::Scene scene,
                                                     Engine::CancellationToken cancellation);

    // Starts LoadSceneAsync unobserved, for a control's click binding.
    void LoadScene(std::string scene_name);
    Engine::Task<void> RunTransitionAsync(std::string scene_name, Work work, Selection selection);

    bool IsBusy() const { return busy_; }
    // Whether the hierarchy was found at creation.
    bool IsBound() const { return bound_; }
    float MinimumVisibleDuration() const { return minimum_visible_duration_; }
    void SetMinimumVisibleDuration(float seconds) { minimum_visible_duration_ = seconds; }
    float OverlayAlphaForTesting() const;
    SongLoadingPresentation* SongCardForTesting() const { return song_card_.Get(); }

    // The loading animation (angles in degrees about the screen's normal, times in seconds).
    static float ClampFrameDelta(float dt);
    static float SpinAngle(float t);
    static float TriangleAngle(float t, bool song_mode);
    static float PulseScale(float t);
    static float NextRestTime(float t);

    // Drops the shared creation and the template; tests only.
    static void ResetForTesting();

  protected:
    void Awake() override;
    void Update() override;

  private:
    static Engine::Task<void> CreateAsync();
    static Engine::Task<void> ReleaseMemoryAsync(Engine::CancellationToken cancellation);
    static void BeginGameplay(Engine::Scene scene);

    void ResetAnimation();
    void ResetVisuals();
    Engine::Task<void> SettleAnimationAsync(Engine::CancellationToken cancellation);
    Engine::Task<void> PlayExitAsync(Engine::CancellationToken cancellation);
    Engine::Task<void> FadeAsync(float from, float to, Engine::CancellationToken cancellation);
    void SetOverlayAlpha(float alpha);
    void SetInputBlocking(bool blocking);

    float fade_duration_ = 0.35f;
    float minimum_visible_duration_ = 1.0f;
    Engine::WeakHandle<Engine::CanvasGroup> overlay_;
    Engine::WeakHandle<SongLoadingPresentation> song_card_;
    Engine::WeakHandle<Engine::RectTransform> triangle_, inner_ring_, outer_ring_, spinner_;
    Engine::WeakHandle<Engine::CanvasGroup> triangle_group_;
    bool bound_ = false;

    bool animating_ = false;
    float clock_ = 0.0f;
    float stop_time_ = 0.0f;
    bool exit_mode_ = false;
    bool song_mode_ = false;
    bool busy_ = false;
};

}  // namespace Lumivane::Utilities::Loading

/*
 * Runs a scene change as one coroutine behind a full-screen overlay and undoes it if it fails
 * early. The entry points end in ChangeSceneAsync, which makes sure the canvas exists and hands
 * over to its RunTransitionAsync. That method fades, works, loads, swaps and exits in order, while
 * Update turns the triangle and rings from clock_ frame by frame. The two meet in clock_,
 * stop_time_, exit_mode_ and song_mode_: the coroutine sets a stop time and waits for the clock to
 * reach it. The busy_ flag spans the run, clean-up included, and turns other requests away.
 */
#include "utilities/loading/LoadingCanvas.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/YieldAwaiter.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/asset_packages/MainPackageAccess.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/game_flow/SceneNames.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/loading/IGameplayStart.h"
#include "utilities/loading/ISceneReady.h"
#include "utilities/loading/SceneTransitionScope.h"

namespace Lumivane::Utilities::Loading {
namespace {

// One cycle of the triangle lasts 1.5 s: it turns from 0 to 0.45, pulses from 0.45 to 0.9 and
// rests from 0.9 to 1.5. The rest offset is the turn plus a pulse of equal length, so these values
// must change together.
constexpr float kCycleSeconds = 1.5f;
constexpr float kTurnSeconds = 0.45f;
constexpr float kRestOffsetSeconds = 0.9f;
constexpr float kExitSeconds = 0.55f;

// Shared by every change of the process.
struct Shared {
    // Outlives a failed creation, so the next try loads through the same reference.
    std::unique_ptr<Assets::AssetReference<Engine::ObjectTemplate>> template_reference;
    // Null while no creation has been started or after one failed; otherwise it stands for a
    // creation that is running or done.
    std::unique_ptr<Engine::TaskCompletionSource<void>> creation;
    LoadingCanvas::Sounds sounds;
};

Shared& State() {
    static Shared shared;
    return shared;
}

// Eases in and out between 0 and 1 with a flat slope at both ends; 0.25 gives 0.0625 * 2.5 =
// 0.156. Input outside the range is clamped first.
float SmoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

void Call(const std::function<void()>& action) {
    if (action)
        action();
}

// Searches depth first: a child is tested before its own descendants, and those before the next
// sibling. The parent itself is not tested. A child with the name but another kind of transform
// yields null and ends the search among its siblings.
Engine::RectTransform* FindRect(Engine::Transform& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        Engine::Transform& child = parent.GetChild(i);
        if (child.GetGameObject().Name() == name)
            return dynamic_cast<Engine::RectTransform*>(&child);
        if (Engine::RectTransform* found = FindRect(child, name))
            return found;
    }
    return nullptr;
}

// Does nothing once the target is gone, so the animation code need not test its handles.
void SetAngle(const Engine::WeakHandle<Engine::RectTransform>& rect, float degrees) {
    if (Engine::RectTransform* target = rect.Get())
        target->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void SetScale(const Engine::WeakHandle<Engine::RectTransform>& rect, float scale) {
    if (Engine::RectTransform* target = rect.Get())
        target->SetLocalScale({scale, scale, 1.0f});
}

// The text of an exception_ptr can be reached only by throwing it again and catching it by type.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

void LoadingCanvas::SetSounds(Sounds sounds) {
    State().sounds = std::move(sounds);
}

// Looks for an existing canvas, so asking before the first change simply answers false.
bool LoadingCanvas::IsTransitioning() {
    const LoadingCanvas* canvas = Engine::Object::FindFirstObjectByType<LoadingCanvas>();
    return canvas != nullptr && canvas->busy_;
}

Engine::Task<bool> LoadingCanvas::LoadSceneAsync(std::string scene_name) {
    return ChangeSceneAsync(std::move(scene_name), nullptr, nullptr);
}

Engine::Task<bool> LoadingCanvas::LoadSceneWithWorkAsync(std::string scene_name, Work work) {
    return ChangeSceneAsync(std::move(scene_name), std::move(work), nullptr);
}

// The preparation runs as the change's work, under the full overlay and before the scene load
// starts. It is the non-null selection that switches on song mode; with a null one the plain
// animation plays.
Engine::Task<bool> LoadingCanvas::LoadGameplayAsync(Selection selection) {
    return ChangeSceneAsync(std::string(Scenes::GameFlow::SceneNames::Gameplay),
                            &Scenes::GameFlow::GameplaySession::PrepareAssets, std::move(selection));
}

Engine::Task<bool> LoadingCanvas::ChangeSceneAsync(std::string scene_name, Work work, Selection selection) {
    if (IsTransitioning()) {
        Engine::Log::Info("Scene change to " + scene_name + " dropped");
        co_return false;
    }
    co_await EnsureCreatedAsync();
    LoadingCanvas& canvas = Instance();
    // Tested before the canvas is marked busy, so a wrong name throws with nothing to undo.
    if (!GlobalManager::MainPackageAccess::IsValidLocation(scene_name))
        throw Engine::ArgumentException("Scene is not in the Parcelry package: " + scene_name, "sceneName");
    // Asked a second time because the await above may suspend: two requests can both pass the
    // first test while the canvas is being created, and then only the one that resumes first may
    // run.
    if (canvas.busy_) {
        Engine::Log::Info("Scene change to " + scene_name + " dropped");
        co_return false;
    }
    co_await canvas.RunTransitionAsync(std::move(scene_name), std::move(work), std::move(selection));
    co_return true;
}

Engine::Task<void> LoadingCanvas::EnsureCreatedAsync() {
    Shared& shared = State();
    if (shared.creation)
        return shared.creation->GetTask();
    shared.creation = std::make_unique<Engine::TaskCompletionSource<void>>();
    // Taken before the creation starts: a creation that fails at once clears the source.
    Engine::Task<void> created = shared.creation->GetTask();
    CreateAsync().Forget();
    return created;
}

// Reports its outcome only through the shared source, since EnsureCreatedAsync forgets the task
// itself. Success leaves the source in place, so later callers find it completed; failure takes it
// away.
Engine::Task<void> LoadingCanvas::CreateAsync() {
    Shared& shared = State();
    try {
        GlobalManager::GlobalAssetPackages& packages = GlobalManager::GlobalAssetPackages::Instance();
        co_await packages.WaitUntilInitialized();
        if (!shared.template_reference)
            shared.template_reference = std::make_unique<Assets::AssetReference<Engine::ObjectTemplate>>(
                std::string(kTemplateLocation), packages.MainPackage());
        if (!co_await shared.template_reference->LoadAsync(packages.MainPackage()))
            throw Engine::InvalidOperationException("Loading canvas could not be loaded: " +
                                                    std::string(kTemplateLocation));
        Engine::GameObject& clone = Engine::Object::Instantiate(*shared.template_reference->Asset());
        const LoadingCanvas* made = clone.GetComponentInChildren<LoadingCanvas>(true);
        // Awake has already asked for the destruction of the canvas object if parts were missing.
        // The clone may be that very object, hence the test before destroying it.
        if (made == nullptr || !made->IsBound()) {
            // Never reported as created: the clone goes and the next change tries again.
            if (!clone.IsDestroyRequested())
                Engine::Object::Destroy(clone);
            throw Engine::InvalidOperationException("LoadingCanvas could not be created.");
        }
        Instance();
        shared.creation->TrySetResult();
    } catch (...) {
        // Moved out before the waiters are told, so one that calls EnsureCreatedAsync again at
        // once starts a new creation instead of getting the failed one.
        const std::unique_ptr<Engine::TaskCompletionSource<void>> failed = std::move(shared.creation);
        if (failed)
            failed->TrySetException(std::current_exception());
    }
}

// Also forgets the registered sounds and the singleton instance, so the next test starts from
// nothing.
void LoadingCanvas::ResetForTesting() {
    State().creation.reset();
    State().template_reference.reset();
    State().sounds = {};
    ResetInstanceForTesting();
}

void LoadingCanvas::Awake() {
    overlay_ = GetComponent<Engine::CanvasGroup>();
    song_card_ = GetGameObject().GetComponentInChildren<SongLoadingPresentation>(true);
    if (SongLoadingPresentation* card = song_card_.Get())
        card->GetGameObject().SetActive(false);
    Engine::Transform& root = GetTransform();
    triangle_ = FindRect(root, "Triangle");
    inner_ring_ = FindRect(root, "Inner ring");
    outer_ring_ = FindRect(root, "Outer ring");
    spinner_ = FindRect(root, "Spinner");
    if (Engine::RectTransform* triangle = triangle_.Get())
        triangle_group_ = triangle->GetGameObject().GetComponent<Engine::CanvasGroup>();
    // The song card is not among the required parts: without it plain changes still work, and only
    // a change with a selection is refused.
    bound_ = overlay_ && triangle_ && inner_ring_ && outer_ring_ && spinner_ && triangle_group_;
    if (!bound_) {
        Engine::Log::Error("LoadingCanvas needs the Loading prefab hierarchy.", this);
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    SetOverlayAlpha(0.0f);
    SetInputBlocking(false);
    // The overlay takes no clicks of its own; during a change it only keeps them from what lies
    // beneath.
    overlay_.Get()->SetInteractable(false);
}

void LoadingCanvas::LoadScene(std::string scene_name) {
    LoadSceneAsync(std::move(scene_name)).Forget();
}

Engine::Task<void> LoadingCanvas::RunTransitionAsync(std::string scene_name, Work work, Selection selection) {
    // Thrown before any flag is set or scene touched, so the clean-up below is not needed for it.
    if (selection != nullptr && !song_card_)
        throw Engine::InvalidOperationException("Loading prefab is missing Song information.");
    const Engine::CancellationToken token = GetCancellationTokenOnDestroy();
    const Sounds& sounds = State().sounds;
    SceneTransitionScope scope;
    std::shared_ptr<Engine::SceneHandle> handle;
    Engine::Scene previous_active;
    std::vector<Engine::WeakHandle<Engine::GameObject>> hidden_roots;
    std::optional<Engine::EventHandlerId> subscription;
    bool committed = false;
    std::exception_ptr failure;
    SongLoadingPresentation* const card = song_card_.Get();

    // Every flag set here is restored by the clean-up below, whatever step fails.
    try {
        song_mode_ = selection != nullptr;
        busy_ = true;
        ResetAnimation();
        SetInputBlocking(true);
        previous_active = Engine::SceneManager::GetActiveScene();
        scope.Begin(scene_name);
        // Subscribed before the load is requested so that the event cannot be missed. The handler
        // refers to the local scope, so it has to be removed before this coroutine ends.
        subscription = Engine::SceneManager::SceneLoaded().Add(
            [&scope](Engine::Scene scene, Engine::LoadSceneMode mode) { scope.OnSceneLoaded(scene, mode); });
        Call(sounds.transition_start);
        if (sounds.before_scene)
            sounds.before_scene(scope.TargetName());
        // Taken before the fade, so the fade, the card and the work all count towards the minimum
        // visible time.
        const double start = Engine::Time::RealtimeSinceStartup();

        // Requested before the fade but awaited after it; the work starts only when both are done.
        std::optional<Engine::Task<void>> presentation;
        if (song_mode_ && card != nullptr)
            presentation = card->ShowAsync(selection, token);
        co_await FadeAsync(0.0f, 1.0f, token);
        if (presentation)
            co_await std::move(*presentation);
        if (work)
            co_await work(token);

        // Loaded with activation held back, so the new scene does not come alive until
        // AllowActivation below.
        handle =
            GlobalManager::MainPackageAccess::LoadScene(scene_name, Engine::LoadSceneMode::Additive, false);
        // One second is the floor: a setting of 0.25 still gives 1.0, while 2.5 gives 2.5.
        const double minimum = std::max(static_cast<double>(minimum_visible_duration_), 1.0);
        auto fail_if_failed = [&] {
            if (handle->Status() == Engine::OperationStatus::Failed)
                throw Engine::InvalidOperationException("Cannot load " + scene_name + ": " + handle->Error());
        };
        // Waits for 0.9 and not 1 because the load cannot complete while activation is held back.
        // The failure test sits inside the loop since a failed load might never reach that mark.
        while (handle->Progress() < 0.9f || Engine::Time::RealtimeSinceStartup() - start < minimum) {
            fail_if_failed();
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        }
        fail_if_failed();
        // The triangle comes to rest before the old scenes are hidden and the new one is
        // activated.
        co_await SettleAnimationAsync(token);
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);

        for (const Engine::Scene& scene : scope.ScenesLoadedBefore()) {
            if (!scene.IsValid() || !scene.IsLoaded())
                continue;
            for (Engine::GameObject* root : scene.GetRootGameObjects()) {
                // Only roots that were active are recorded. A rollback therefore leaves alone
                // those that were already inactive, rather than showing objects the old scene had
                // hidden.
                if (!root->ActiveSelf())
                    continue;
                hidden_roots.emplace_back(root);
                root->SetActive(false);
            }
        }
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        handle->AllowActivation();
        while (!handle->IsDone())
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        fail_if_failed();
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);

        // The event handler may not have supplied a scene, in which case the scope looks for the
        // target among the loaded ones.
        if (!scope.LoadedScene().IsValid())
            scope.SetLoadedScene(scope.FindLoadedTarget());
        const Engine::Scene loaded = scope.LoadedScene();
        if (!loaded.IsValid() || !loaded.IsLoaded())
            throw Engine::InvalidOperationException("Loaded scene was not available: " + scene_name);
        scope.AdoptLoadedScene(loaded);
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        co_await WaitForSceneReadyAsync(loaded, token);

        // Set before the first unload because an unloaded scene cannot be put back. A failure from
        // here on, even in the exit animation, keeps the new scene and only resets the overlay.
        committed = true;
        for (const Engine::Scene& scene : scope.ScenesLoadedBefore()) {
            if (!scene.IsValid() || !scene.IsLoaded())
                continue;
            const std::shared_ptr<Engine::AsyncOperation> unload =
                Engine::SceneManager::UnloadSceneAsync(scene);
            if (!unload)
                throw Engine::InvalidOperationException("Cannot unload " + scene.Path());
            while (!unload->IsDone())
                co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        }
        const bool gameplay = scope.TargetName() == Scenes::GameFlow::SceneNames::Gameplay;
        if (gameplay)
            co_await ReleaseMemoryAsync(token);
        Call(sounds.transition_end);
        if (gameplay)
            BeginGameplay(loaded);
        co_await PlayExitAsync(token);
    } catch (...) {
        failure = std::current_exception();
    }

    // A destroyed canvas (its token cancelled) is left at once: nothing may touch it later.
    const bool alive = !token.IsCancellationRequested();
    // A change that failed midway may have left a load waiting for activation. It is let through
    // to the end here, so that the rollback has a complete scene to unload. After a normal run the
    // load is already done and this costs one frame.
    if (handle && alive && handle->Status() != Engine::OperationStatus::Failed) {
        handle->AllowActivation();
        while (!handle->IsDone())
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, {});
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, {});
    }
    if (subscription)
        Engine::SceneManager::SceneLoaded().Remove(*subscription);
    if (committed) {
        scope.RestoreEventSystems();
    } else {
        // The failure may have come before the scene was looked up above, so it is looked up here
        // too.
        if (handle && !scope.LoadedScene().IsValid())
            scope.SetLoadedScene(scope.FindLoadedTarget());
        const Engine::Scene loaded = scope.LoadedScene();
        const bool has_loaded = loaded.IsValid() && loaded.IsLoaded();
        // The order avoids showing both scenes at once: the new roots are hidden, the former scene
        // becomes active again, the recorded roots return, and only then is the new scene
        // unloaded.
        if (has_loaded)
            for (Engine::GameObject* root : loaded.GetRootGameObjects())
                root->SetActive(false);
        if (previous_active.IsValid() && previous_active.IsLoaded())
            Engine::SceneManager::SetActiveScene(previous_active);
        for (const Engine::WeakHandle<Engine::GameObject>& root : hidden_roots)
            if (Engine::GameObject* object = root.Get())
                object->SetActive(true);
        if (has_loaded) {
            const std::shared_ptr<Engine::AsyncOperation> unload =
                Engine::SceneManager::UnloadSceneAsync(loaded);
            // With the canvas destroyed the unload is still requested but not waited for.
            while (alive && unload && !unload->IsDone())
                co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, {});
        }
    }
    if (alive) {
        ResetVisuals();
        if (card != nullptr && song_card_)
            card->Hide();
        song_mode_ = false;
        SetInputBlocking(false);
        // Still true during the waits above, so a request made in the middle of a rollback is
        // dropped as well.
        busy_ = false;
    }
    // Passed on after the clean-up, so whoever awaits the change sees the canvas idle again. Only
    // a rollback is logged here.
    if (failure) {
        if (!committed)
            Engine::Log::Warning("Scene change to " + scope.TargetName() +
                                 " rolled back: " + Describe(failure));
        std::rethrow_exception(failure);
    }
}

// Any component that fails ends the wait with its exception, and the ones after it are not asked.
// RunTransitionAsync calls this before committing, so that leads to a rollback. A scene without
// such components passes at once.
Engine::Task<void> LoadingCanvas::WaitForSceneReadyAsync(Engine::Scene scene,
                                                         Engine::CancellationToken cancellation) {
    for (Engine::GameObject* root : scene.GetRootGameObjects()) {
        for (Engine::Component* component : root->GetComponentsInChildren<Engine::Component>(true))
            if (auto* ready = dynamic_cast<ISceneReady*>(component))
                co_await ready->WaitUntilReady(cancellation);
    }
}

// Starts the first match in hierarchy order, inactive objects included, and ignores further ones.
// A scene with none is left as it is.
void LoadingCanvas::BeginGameplay(Engine::Scene scene) {
    for (Engine::GameObject* root : scene.GetRootGameObjects()) {
        for (Engine::Component* component : root->GetComponentsInChildren<Engine::Component>(true)) {
            if (auto* start = dynamic_cast<IGameplayStart*>(component)) {
                start->BeginPlay();
                return;
            }
        }
    }
}

Engine::Task<void> LoadingCanvas::ReleaseMemoryAsync(Engine::CancellationToken cancellation) {
    // Package assets are freed as soon as their last handle goes, and there is no collector to
    // run: what is left is to let the unloaded scenes' deferred destroys finish, which the end of
    // this frame does.
    co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
}

// A long frame counts as at most 1/30 s: after a hitch of 0.5 s the animation moves on by 0.033 s
// instead of jumping. The minimum visible time uses the real clock and is not slowed by this.
float LoadingCanvas::ClampFrameDelta(float dt) {
    return std::clamp(dt, 0.0f, 1.0f / 30.0f);
}

// Each cycle turns the triangle by another -60 degrees, fast at first and then easing out. At t =
// 0.225 half the turn time has passed and the angle is -60 * (1 - 0.0625) = -56.25; from 0.45 to
// 1.5 it stays at -60. The next cycle starts from there, so there is no jump.
float LoadingCanvas::SpinAngle(float t) {
    const float n = std::floor(t / kCycleSeconds);
    const float c = std::clamp((t - kCycleSeconds * n) / kTurnSeconds, 0.0f, 1.0f);
    return -60.0f * (n + 1.0f - std::pow(1.0f - c, 4.0f));
}

// In song mode there is a single turn from 60 to 0 degrees: t = 0 gives 60, and any t from 0.45 on
// gives 60 - 60 = 0.
float LoadingCanvas::TriangleAngle(float t, bool song_mode) {
    if (!song_mode)
        return SpinAngle(t);
    return 60.0f + SpinAngle(std::min(t, kTurnSeconds));
}

// Shrinks to 0.9 in the 0.2 s after the turn and grows back in the next 0.25 s. At t = 0.55, u is
// 0.1 and the scale 1 - 0.1 * 0.875 = 0.9125. The factor 4 is 1 / 0.25, and 0.2 + 0.25 equals
// kTurnSeconds, so a new turn time needs new numbers here.
float LoadingCanvas::PulseScale(float t) {
    const float u = (t - kCycleSeconds * std::floor(t / kCycleSeconds)) - kTurnSeconds;
    if (u <= 0.0f || u >= kTurnSeconds)
        return 1.0f;
    if (u < 0.2f)
        return 1.0f - 0.1f * (1.0f - std::pow(1.0f - u / 0.2f, 3.0f));
    return 0.9f + 0.1f * std::min(std::pow((u - 0.2f) * 4.0f, 3.0f), 1.0f);
}

// Returns t itself when the triangle is already resting, otherwise the start of this cycle's rest:
// 0.3 gives 0.9, 1.2 stays 1.2, and 1.6 gives 1.5 + 0.9 = 2.4.
float LoadingCanvas::NextRestTime(float t) {
    return std::max(t, std::floor(t / kCycleSeconds) * kCycleSeconds + kRestOffsetSeconds);
}

void LoadingCanvas::Update() {
    if (!animating_)
        return;
    clock_ += ClampFrameDelta(Engine::Time::UnscaledDeltaTime());
    // The triangle freezes at the stop time while the rings and the spinner follow the unbounded
    // clock, so the screen keeps moving during the rest of the load.
    const float shown = std::min(clock_, stop_time_);
    SetAngle(triangle_, TriangleAngle(shown, song_mode_));
    // During the exit PlayExitAsync sets the scale; writing it here too would overwrite the
    // growth.
    if (!exit_mode_)
        SetScale(triangle_, song_mode_ ? 1.0f : PulseScale(shown));
    SetAngle(inner_ring_, clock_ * 12.0f);
    SetAngle(outer_ring_, clock_ * -4.0f);
    SetAngle(spinner_, clock_ * -240.0f);
}

void LoadingCanvas::ResetAnimation() {
    animating_ = true;
    exit_mode_ = false;
    clock_ = 0.0f;
    // Infinity lets the triangle run freely until SettleAnimationAsync chooses a stop.
    stop_time_ = std::numeric_limits<float>::infinity();
    // Matches TriangleAngle at time 0 in both modes, so the first Update does not make the
    // triangle jump. It needs song_mode_ to be set beforehand.
    SetAngle(triangle_, song_mode_ ? 60.0f : 0.0f);
    SetScale(triangle_, 1.0f);
    if (Engine::CanvasGroup* group = triangle_group_.Get())
        group->SetAlpha(1.0f);
}

void LoadingCanvas::ResetVisuals() {
    SetOverlayAlpha(0.0f);
    SetScale(triangle_, 1.0f);
    if (Engine::CanvasGroup* group = triangle_group_.Get())
        group->SetAlpha(1.0f);
    animating_ = false;
}

// Update advances the clock, so this wait ends only while animating_ is true. Song mode stops
// after the single turn, or at once if that is over, and then also waits for the card's intro.
Engine::Task<void> LoadingCanvas::SettleAnimationAsync(Engine::CancellationToken cancellation) {
    stop_time_ = song_mode_ ? std::max(clock_, kTurnSeconds) : NextRestTime(clock_);
    while (clock_ < stop_time_)
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
    if (song_mode_) {
        // The handle is tested in each round, so a card destroyed meanwhile ends the wait.
        while (song_card_ && !song_card_.Get()->IsIntroFinished())
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
    }
    SetAngle(triangle_, TriangleAngle(stop_time_, song_mode_));
    SetScale(triangle_, 1.0f);
}

Engine::Task<void> LoadingCanvas::PlayExitAsync(Engine::CancellationToken cancellation) {
    exit_mode_ = true;
    float elapsed = 0.0f;
    while (true) {
        elapsed += ClampFrameDelta(Engine::Time::UnscaledDeltaTime());
        const float d = std::clamp(elapsed / kExitSeconds, 0.0f, 1.0f);
        // Grows with the square of the progress while fading out: halfway the scale is 1 + 2.8 *
        // 0.25 = 1.7 and the alpha 0.5; at the end they are 3.8 and 0.
        SetScale(triangle_, 1.0f + 2.8f * std::min(d * d, 1.0f));
        if (Engine::CanvasGroup* group = triangle_group_.Get())
            group->SetAlpha(1.0f - SmoothStep(d));
        if (song_mode_)
            if (SongLoadingPresentation* card = song_card_.Get())
                card->FadeOutStep(d);
        // Tested after drawing, so the last step is shown with d at exactly 1 before the overlay
        // itself fades.
        if (elapsed >= kExitSeconds)
            break;
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
    }
    co_await FadeAsync(1.0f, 0.0f, cancellation);
}

Engine::Task<void> LoadingCanvas::FadeAsync(float from, float to, Engine::CancellationToken cancellation) {
    float elapsed = 0.0f;
    // A duration of zero skips the loop, and with it the division, and goes straight to the
    // target.
    while (elapsed < fade_duration_) {
        SetOverlayAlpha(from + (to - from) * SmoothStep(elapsed / fade_duration_));
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
        elapsed += ClampFrameDelta(Engine::Time::UnscaledDeltaTime());
    }
    // The loop ends without drawing its last step, so the exact end value is set here.
    SetOverlayAlpha(to);
}

void LoadingCanvas::SetOverlayAlpha(float alpha) {
    if (Engine::CanvasGroup* group = overlay_.Get())
        group->SetAlpha(alpha);
}

float LoadingCanvas::OverlayAlphaForTesting() const {
    const Engine::CanvasGroup* group = overlay_.Get();
    return group != nullptr ? group->Alpha() : 0.0f;
}

void LoadingCanvas::SetInputBlocking(bool blocking) {
    if (Engine::CanvasGroup* group = overlay_.Get())
        group->SetBlocksRaycasts(blocking);
}

}  // namespace Lumivane::Utilities::Loading

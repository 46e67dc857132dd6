/*
 * Turns an accepted tap into the animated hand-over to the destination scene. Awake fills gaps in
 * the scene data, and LateUpdate tests the tap and calls Begin, which starts RunAsync. RunAsync
 * records the current poses, launches the title, polygon, lens and overlay animations side by
 * side, waits, and passes the load to StartSceneFade. started_ shuts out further taps from Begin
 * until OnLoadFailed has put the recorded state back. The title, polygon and lens tasks stop on
 * this component's token, while the fade runs on the overlay's.
 */
#include "scenes/start_scene/StartSceneTransition.h"

#include <algorithm>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tasks/DelayAwaiter.h"
#include "engine/tasks/YieldAwaiter.h"
#include "engine/ui/EventSystem.h"
#include "global/initializer/GlobalInitializer.h"
#include "global/sound_effects/GlobalSoundEffectController.h"

namespace Lumivane::Scenes::StartScene {
namespace {

// Searches depth first: the object itself, then its children in order, so the first match on that
// path wins. An object with the right name but no RectTransform is passed over, and its children
// are still searched.
Engine::RectTransform* FindRect(Engine::Transform& transform, std::string_view name) {
    if (transform.GetGameObject().Name() == name)
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&transform))
            return rect;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        if (Engine::RectTransform* found = FindRect(transform.GetChild(i), name))
            return found;
    return nullptr;
}

Engine::RectTransform* FindRect(const Engine::Scene& scene, std::string_view name) {
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (Engine::RectTransform* found = FindRect(root->GetTransform(), name))
            return found;
    return nullptr;
}

// Adds a group where none exists, so the rectangle can be faded. A null rectangle gives null,
// which the animations accept as nothing to fade.
Engine::CanvasGroup* GroupOf(Engine::RectTransform* rect) {
    if (rect == nullptr)
        return nullptr;
    Engine::GameObject& object = rect->GetGameObject();
    if (Engine::CanvasGroup* group = object.GetComponent<Engine::CanvasGroup>())
        return group;
    return &object.AddComponent<Engine::CanvasGroup>();
}

}  // namespace

// References already set in the scene data are kept. The title and polygon must be found before
// their groups, because GroupOf works from the rectangles.
void StartSceneTransition::Awake() {
    const Engine::Scene scene = GetGameObject().GetScene();
    if (fields_.title.Get() == nullptr)
        fields_.title = FindRect(scene, "Title");
    if (fields_.polygon.Get() == nullptr)
        fields_.polygon = FindRect(scene, "Polygon");
    if (fields_.titleGroup.Get() == nullptr)
        fields_.titleGroup = GroupOf(fields_.title.Get());
    if (fields_.polygonGroup.Get() == nullptr)
        fields_.polygonGroup = GroupOf(fields_.polygon.Get());
    if (fields_.postVolume.Get() == nullptr) {
        for (Engine::GameObject* root : scene.GetRootGameObjects()) {
            if (Engine::Volume* volume = root->GetComponentInChildren<Engine::Volume>(true)) {
                fields_.postVolume = volume;
                // The first root that holds a volume wins; later ones are not looked at.
                break;
            }
        }
    }
}

// Looked up afresh on each call because the volume or its profile may disappear between frames. A
// missing volume, profile or lens effect gives null, and the callers then leave the lens alone.
Engine::LensDistortion* StartSceneTransition::Lens() const {
    const Engine::Volume* volume = fields_.postVolume.Get();
    const Engine::VolumeProfile* profile = volume != nullptr ? volume->Profile() : nullptr;
    return profile != nullptr ? profile->TryGet<Engine::LensDistortion>() : nullptr;
}

// Needs three things at once: no transition under way, finished global initialization, and a
// notice that is ready or absent.
bool StartSceneTransition::AcceptsTap() const {
    if (started_ || !GlobalManager::GlobalInitializer::IsInitialized())
        return false;
    // A notice that was set and is gone no longer holds the tap back.
    const StartSceneNotice* notice = fields_.notice.Get();
    return notice == nullptr || notice->IsReady();
}

void StartSceneTransition::LateUpdate() {
    if (!AcceptsTap())
        return;
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    if (events == nullptr || !events->WasPointerPressedThisFrame())
        return;
    // Taps on buttons (the notice button among them) are theirs, not the start.
    if (events->RaycastTop(events->LastPressPosition()) != nullptr)
        return;
    Begin();
}

void StartSceneTransition::Begin() {
    // Set before the task starts, so a tap in a later frame cannot launch a second transition.
    // OnLoadFailed clears it.
    started_ = true;
    GlobalManager::GlobalSoundEffectController::Play(GlobalManager::SoundEffect::StartSceneTransition);
    RunAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> StartSceneTransition::RunAsync(Engine::CancellationToken token) {
    try {
        // An overlay that is still alive is used again; otherwise a new one is made.
        if (fade_.Get() == nullptr)
            fade_ = StartSceneFade::Create(fields_.fadeColor);
        // The poses must be recorded before the animations below start, since those change
        // position, scale, alpha and lens intensity. Recorded later, a failed load would restore a
        // half-animated state.
        title_pose_ = PoseOf(fields_.title.Get(), fields_.titleGroup.Get());
        polygon_pose_ = PoseOf(fields_.polygon.Get(), fields_.polygonGroup.Get());
        lens_pose_.reset();
        if (const Engine::LensDistortion* lens = Lens())
            lens_pose_ = LensPose{lens->Active(), lens->intensity.OverrideState(), lens->intensity.Value()};
        // None of these four is awaited. The load is timed by the delay alone, so a title, polygon
        // or lens animation longer than that delay is still running when the load begins.
        TitleAsync(token).Forget();
        PolygonAsync(token).Forget();
        LensAsync(token).Forget();
        fade_.Get()->FadeAsync(0.0f, 1.0f, fields_.fadeOutDuration, true).Forget();
        // A negative loadDelay counts as zero. With a fadeOutDuration of 1 s and a loadDelay of
        // 0.2 s the load starts after 1.2 s, when the overlay has had time to become opaque.
        co_await Engine::Delay(fields_.fadeOutDuration + std::max(fields_.loadDelay, 0.0f),
                               Engine::DelayType::DeltaTime, token);
        // Fetched again because the overlay may have been destroyed during the wait. The exception
        // is caught and logged below.
        StartSceneFade* fade = fade_.Get();
        if (fade == nullptr)
            throw Engine::InvalidOperationException("The start transition's overlay is gone.");
        // The load destroys this component with its scene: what follows runs on the overlay.
        const Engine::WeakHandle<StartSceneTransition> self = this;
        fade->LoadAndReveal(fields_.destinationScene, {fields_.revealHold, fields_.revealDuration}, [self] {
            if (StartSceneTransition* transition = self.Get())
                transition->OnLoadFailed();
        });
    } catch (const Engine::OperationCanceledException&) {
        if (!token.IsCancellationRequested())
            Engine::Log::Exception(std::current_exception());
    } catch (const std::exception& failure) {
        Engine::Log::Exception(failure);
    }
}

// Puts back what the animations changed, then accepts taps again, so the player can retry from the
// same picture. started_ is cleared last, after everything is restored.
void StartSceneTransition::OnLoadFailed() {
    Restore(fields_.title.Get(), fields_.titleGroup.Get(), title_pose_);
    Restore(fields_.polygon.Get(), fields_.polygonGroup.Get(), polygon_pose_);
    // LensAsync switched the effect on and overrode its intensity, so the active flag, the value
    // and the override state all go back. Without a recorded lens pose nothing is touched.
    if (Engine::LensDistortion* lens = Lens(); lens != nullptr && lens_pose_) {
        lens->SetActive(lens_pose_->active);
        lens->intensity.SetValue(lens_pose_->intensity);
        lens->intensity.SetOverrideState(lens_pose_->overridden);
    }
    started_ = false;
}

std::optional<StartSceneTransition::Pose> StartSceneTransition::PoseOf(Engine::RectTransform* rect,
                                                                       Engine::CanvasGroup* group) {
    if (rect == nullptr)
        return std::nullopt;
    // Without a group the alpha is recorded as 1, a placeholder Restore does not use unless a
    // group exists by then.
    return Pose{rect->AnchoredPosition(), rect->LocalScale(), group != nullptr ? group->Alpha() : 1.0f};
}

// An empty pose means there was no rectangle when the transition began, so there is nothing to put
// back.
void StartSceneTransition::Restore(Engine::RectTransform* rect,
                                   Engine::CanvasGroup* group,
                                   const std::optional<Pose>& pose) {
    if (rect == nullptr || !pose)
        return;
    rect->SetAnchoredPosition(pose->position);
    rect->SetLocalScale(pose->scale);
    if (group != nullptr)
        group->SetAlpha(pose->alpha);
}

// Moves the title to anchored y = 0 with x unchanged while fading it out, both on a squared curve.
// Halfway through, s is 0.5 and the applied value 0.25: a title that began at y = 200 stands at
// 150 with 75% of its starting alpha.
Engine::Task<void> StartSceneTransition::TitleAsync(Engine::CancellationToken token) {
    if (fields_.title.Get() == nullptr)
        co_return;
    const Engine::Vector2 from = fields_.title.Get()->AnchoredPosition();
    const Engine::Vector2 to{from.x, 0.0f};
    Engine::CanvasGroup* start_group = fields_.titleGroup.Get();
    const float from_alpha = start_group != nullptr ? start_group->Alpha() : 1.0f;
    // The handles are read again at each step because the title or its group may be destroyed
    // during the animation. Alpha scales from its starting value, so a title that began half
    // transparent does not flash brighter.
    const auto apply = [this, from, to, from_alpha](float s) {
        if (Engine::RectTransform* title = fields_.title.Get())
            title->SetAnchoredPosition(from + (to - from) * s);
        if (Engine::CanvasGroup* group = fields_.titleGroup.Get())
            group->SetAlpha(from_alpha * (1.0f - s));
    };
    const float d = std::max(fields_.titleDuration, StartSceneFade::kMinDuration);
    try {
        for (float t = 0.0f; t < d; t += Engine::Time::DeltaTime()) {
            const float s = Engine::Mathf::Clamp01(t / d);
            apply(s * s);
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        }
        // The loop stops before t reaches d, so this sets the exact end state.
        apply(1.0f);
    } catch (const Engine::OperationCanceledException&) {
    }
}

// Runs in two halves: the polygon first moves to y = 0, then scales to polygonEndScale times its
// own scale, while its alpha falls evenly over the whole time.
Engine::Task<void> StartSceneTransition::PolygonAsync(Engine::CancellationToken token) {
    if (fields_.polygon.Get() == nullptr)
        co_return;
    const Engine::Vector2 from = fields_.polygon.Get()->AnchoredPosition();
    const Engine::Vector2 to{from.x, 0.0f};
    const Engine::Vector3 base = fields_.polygon.Get()->LocalScale();
    Engine::CanvasGroup* start_group = fields_.polygonGroup.Get();
    const float from_alpha = start_group != nullptr ? start_group->Alpha() : 1.0f;
    const auto apply = [this, from, to, base, from_alpha](float move, float grow, float fade) {
        if (Engine::RectTransform* polygon = fields_.polygon.Get()) {
            polygon->SetAnchoredPosition(from + (to - from) * move);
            polygon->SetLocalScale(base * (1.0f + (fields_.polygonEndScale - 1.0f) * grow));
        }
        if (Engine::CanvasGroup* group = fields_.polygonGroup.Get())
            group->SetAlpha(from_alpha * (1.0f - fade));
    };
    const float d = std::max(fields_.polygonDuration, StartSceneFade::kMinDuration);
    try {
        for (float t = 0.0f; t < d; t += Engine::Time::DeltaTime()) {
            // At u = 0.5 the move is complete and the growth is still 0. At u = 0.75, grow is 0.5,
            // squared 0.25: with an end scale of 3 the polygon is at 1 + 2 * 0.25 = 1.5 times its
            // base scale and has 25% of its starting alpha left.
            const float u = t / d;
            const float move = Engine::Mathf::Clamp01(2.0f * u);
            const float grow = Engine::Mathf::Clamp01(2.0f * u - 1.0f);
            apply(move * move, grow * grow, Engine::Mathf::Clamp01(u));
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        }
        apply(1.0f, 1.0f, 1.0f);
    } catch (const Engine::OperationCanceledException&) {
    }
}

Engine::Task<void> StartSceneTransition::LensAsync(Engine::CancellationToken token) {
    Engine::LensDistortion* lens = Lens();
    if (lens == nullptr)
        co_return;
    // The effect may be switched off in the profile, and its intensity would then have no visible
    // result. RunAsync has already recorded the earlier state for OnLoadFailed.
    lens->SetActive(true);
    const float from = lens->intensity.Value();
    const float to = fields_.lensIntensityEnd;
    const float d = std::max(fields_.lensDuration, StartSceneFade::kMinDuration);
    try {
        for (float t = 0.0f; t < d; t += Engine::Time::DeltaTime()) {
            const float s = Engine::Mathf::Clamp01(t / d);
            // The profile may be gone with the scene's volume.
            if (Engine::LensDistortion* current = Lens())
                current->intensity.Override(from + (to - from) * std::min(1.0f, s * s));
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
        }
        // Sets the exact end value, which the loop does not reach, if the lens still exists.
        if (Engine::LensDistortion* current = Lens())
            current->intensity.Override(to);
    } catch (const Engine::OperationCanceledException&) {
    }
}

}  // namespace Lumivane::Scenes::StartScene

/*
 * Connects the songs button to the scene change and holds the scene's readiness back for the
 * background video. A press goes through OpenSongs to LeaveAsync, with leaving_ guarding against a
 * second start until the load has failed. Separately, WaitUntilReady drives
 * PrepareBackgroundAsync, which prepares and plays the video and polls once per frame for flags
 * set by the player's events.
 */
#include "scenes/main_scene/MainSceneManager.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/YieldAwaiter.h"
#include "global/account/GlobalAccount.h"
#include "prefabs/LoginWindow.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/game_flow/tutorial/TutorialPrompt.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Scenes::MainScene {
namespace {

using Utilities::Loading::LoadingCanvas;

// Ends the video's subscriptions and frame reports however the wait ends.
class VideoWaitScope {
  public:
    VideoWaitScope(Engine::VideoPlayer& player, Engine::EventHandlerId error, Engine::EventHandlerId frame)
        : player_(player), error_(error), frame_(frame) {}
    // A copy would remove the handlers a second time, and possibly while the wait still needs
    // them.
    VideoWaitScope(const VideoWaitScope&) = delete;
    VideoWaitScope& operator=(const VideoWaitScope&) = delete;
    ~VideoWaitScope() {
        if (Engine::VideoPlayer* player = player_.Get()) {
            player->SetSendFrameReadyEvents(false);
            player->ErrorReceived.Remove(error_);
            player->FrameReady.Remove(frame_);
        }
    }

  private:
    // Weak, since the player can be destroyed during the wait; there is then nothing left to
    // unsubscribe from.
    Engine::WeakHandle<Engine::VideoPlayer> player_;
    Engine::EventHandlerId error_;
    Engine::EventHandlerId frame_;
};

}  // namespace

void MainSceneManager::Awake() {
    if (Engine::Button* songs = fields_.songsButton.Get())
        songs_handler_ = songs->OnClick().Add([this] { OpenSongs(); });
}

void MainSceneManager::Start() {
    GameFlow::TutorialPrompt::OfferTutorial(GetCancellationTokenOnDestroy()).Forget();
}

void MainSceneManager::OnDestroy() {
    if (Engine::Button* songs = fields_.songsButton.Get())
        songs->OnClick().Remove(songs_handler_);
}

void MainSceneManager::OpenSongs() {
    // A window opened now would sit over a scene that is about to go.
    if (leaving_ || LoadingCanvas::IsTransitioning())
        return;
    if (!GlobalManager::GlobalAccount::IsSignedIn()) {
        Prefabs::LoginWindow::Show();
        return;
    }
    // Set before the task starts, so a second press cannot begin another load.
    leaving_ = true;
    LeaveAsync().Forget();
}

Engine::Task<void> MainSceneManager::LeaveAsync() {
    // The load can outlive this component, so after the await members are reached only through
    // this handle and never through a bare this.
    const Engine::WeakHandle<MainSceneManager> self(this);
    try {
        if (co_await LoadingCanvas::LoadSceneAsync(std::string(GameFlow::SceneNames::SongSelectScene)))
            co_return;
        // The load did not happen and the scene stays, so the songs button is made to work again.
        // After a successful load the flag stays set.
        if (MainSceneManager* alive = self.Get())
            alive->leaving_ = false;
    } catch (...) {
        if (MainSceneManager* alive = self.Get()) {
            alive->leaving_ = false;
            Engine::Log::Exception(std::current_exception(), alive);
        }
    }
}

Engine::Task<void> MainSceneManager::WaitUntilReady(Engine::CancellationToken cancellation) {
    // The wait touches the controller after every frame, so it also ends with it.
    const Engine::CancellationTokenSource linked = Engine::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellation, GetCancellationTokenOnDestroy()});
    // Awaited here rather than returned, because the linked source is a local and has to live
    // until the wait is over.
    co_await PrepareBackgroundAsync(linked.Token());
}

Engine::Task<void> MainSceneManager::PrepareBackgroundAsync(Engine::CancellationToken cancellation) {
    Engine::VideoPlayer* player = fields_.backgroundVideo.Get();
    if (player == nullptr)
        co_return;
    const Engine::WeakHandle<Engine::VideoPlayer> video(player);
    std::string error;
    bool failed = false;
    bool first_frame = false;
    const Engine::EventHandlerId error_handler =
        player->ErrorReceived.Add([&error, &failed](Engine::VideoPlayer&, const std::string& message) {
            error = message;
            failed = true;
        });
    const Engine::EventHandlerId frame_handler =
        player->FrameReady.Add([&first_frame](Engine::VideoPlayer&, std::int64_t) { first_frame = true; });
    // Declared after the locals that the handlers capture by reference, so it is destroyed before
    // them and no event can write to a variable that is gone.
    const VideoWaitScope scope(*player, error_handler, frame_handler);
    player->SetSendFrameReadyEvents(true);
    player->SetWaitForFirstFrame(true);

    // One deadline for both waits, so the scene shows within the timeout whatever the video does.
    const double deadline = Engine::Time::RealtimeSinceStartup() + fields_.readyTimeout;
    // Each wait ends when the player is destroyed, an error arrives or the deadline passes. With a
    // timeout of 5 seconds, a preparation that takes 4 leaves 1 for the first frame.
    const auto waiting = [&video, &failed, deadline] {
        return video.IsAlive() && !failed && Engine::Time::RealtimeSinceStartup() < deadline;
    };
    // A player that is already prepared or playing goes straight to the wait for a frame.
    if (!player->IsPrepared() && !player->IsPlaying()) {
        player->Prepare();
        while (waiting() && !video->IsPrepared())
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
    }
    // Also reached when preparation used up the deadline: that ends the waiting only, and playback
    // is still requested.
    if (!failed && video.IsAlive() && !video->IsPlaying())
        video->Play();
    while (waiting() && !first_frame)
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
    // Not an error for the caller: the task completes normally, so the scene is shown even without
    // a picture.
    if (!first_frame)
        Engine::Log::Warning("Background video produced no frame in time: " +
                                 (error.empty() ? std::string("timed out") : error),
                             this);
}

}  // namespace Lumivane::Scenes::MainScene

/*
 * Drives an engine application by hand, frame after frame, until a PlayOutcome can be read. Run
 * registers a scene whose builder fills the local services, manager and pause menu, starts the
 * application on it and then pumps frames in two loops: one until the load has ended and the
 * manager is playable, one from the restart to the end of the play. The load is a coroutine that
 * advances alongside the first loop, so Watch parks its failure and Run rethrows it. Score and
 * combo are read after the last frame, while the application still exists.
 */
#include "app/lumivane-play/SongPlay.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <thread>

#include "app/OfflineAudioPlatform.h"
#include "app/OfflineNativeAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/audio/AudioService.h"
#include "gameplay/headless/HeadlessServiceSet.h"
#include "gameplay/hitsound/HitSoundService.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/pause/PauseMenuController.h"

namespace Lumivane::App {

namespace {

using SongServiceSet = Gameplay::Headless::HeadlessServiceSet<Gameplay::Headless::NullRenderService,
                                                              Gameplay::Headless::NullParticleService,
                                                              Gameplay::HitSound::HitSoundService,
                                                              Gameplay::Audio::AudioService>;

// The scene is registered under the path and started by the name, which is the path's last part
// without its extension, so the two change together.
constexpr const char* kSceneLocation = "Tools/Headless Song Play.scene";
constexpr const char* kSceneName = "Headless Song Play";
// Loading gives up after this many frames without becoming playable.
constexpr int kMaxLoadFrames = 20000;

// A clip of the main package, found through its manifest.
std::shared_ptr<Engine::AudioClip> MainPackageClip(const std::string& location) {
    // An empty path means the manifest lookup found nothing, a null clip that the file would not
    // open; both throw, so a returned clip is not null. The lookup depends on the resource root,
    // which Run sets first.
    const std::string path = Engine::Resources::PackageFile("Lumivane", location, "AudioClip");
    if (path.empty()) {
        throw std::runtime_error(Engine::Resources::Root() + "/Lumivane: the main package has no \"" +
                                 location + "\"");
    }
    if (auto clip = Engine::AudioClip::FromFile(path)) {
        return clip;
    }
    throw std::runtime_error(path + ": cannot open the sound");
}

// Keeps a task's failure for the caller; `done` turns true when it ends.
Engine::Task<> Watch(Engine::Task<> task, std::exception_ptr& failure, bool& done) {
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike. Without it on the failure path, the loading loop
    // would spend its whole frame limit before the failure was reported.
    done = true;
}

}  // namespace

PlayOutcome SongPlay::Run(const SongPlayOptions& options, std::unique_ptr<Gameplay::Chart::Chart> chart) {
    auto song = Engine::AudioClip::FromFile(options.audio_path);
    if (song == nullptr) {
        throw std::runtime_error(options.audio_path + ": cannot open the song");
    }
    Engine::Resources::SetRoot(options.content_root);
    auto tap = MainPackageClip("HitSounds/Tap");
    auto catch_clip = MainPackageClip("HitSounds/Catch");

    // Ends the native engine after the play's scene, whatever way the play leaves.
    const OfflineNativeAudio native_audio;
    // These three are filled by the scene builder and used unchecked once Start has returned.
    // Being declared before the application, they outlive it.
    SongServiceSet services;
    Gameplay::GameplayManager* manager = nullptr;
    Gameplay::Pause::PauseMenuController* pause_menu = nullptr;
    Engine::SceneRegistry::Register(kSceneLocation, [&](Engine::Scene) {
        services = SongServiceSet::Build();
        services.hit_sounds->SetClips(tap, catch_clip);
        manager = &services.registry->GetGameObject().AddComponent<Gameplay::GameplayManager>();
        // The menu's state and timing without its widgets, which nothing here draws.
        pause_menu = &Engine::GameObject::Create<Engine::RectTransform>("Pause Menu")
                          .AddComponent<Gameplay::Pause::PauseMenuController>(
                              Gameplay::Pause::PauseMenuController::Fields{});
        manager->SetPauseMenu(pause_menu);
    });
    // Each frame first mixes up to the frame's time, so the DSP clock and real time move together.
    Engine::NullPlatform null_platform;
    OfflineAudioPlatform platform(null_platform);
    Engine::Application app(platform, Engine::ApplicationOptions{options.step_ms / 1000.0});
    app.Start(kSceneName);
    long long frame = 0;
    auto run_frame = [&] {
        ++frame;
        app.RunFrame();
    };

    // Before the touch judge attaches, so it finds the scripted proxy.
    std::unique_ptr<TouchScript> touches;
    if (options.touches) {
        touches = std::make_unique<TouchScript>(*options.touches, options.screen);
        services.judgement->SetScreenSize(options.screen);
    }
    using Gameplay::Judgement::JudgementInputMode;
    manager->SetAudioOffset(options.offset_ms);
    manager->SetNoteSpeed(options.note_speed);
    manager->SetJudgementMode(options.automatic ? JudgementInputMode::Auto : JudgementInputMode::Touch);
    std::exception_ptr failure;
    bool loaded = false;
    Engine::Task<> watch = Watch(manager->LoadAsync(std::move(chart), song, {}), failure, loaded);
    // A finished load is not enough to leave the loop: it must also have failed or have made the
    // manager playable. With 200 microseconds slept each turn, 20000 turns give the workers at
    // least 4 seconds of real time.
    for (int i = 0; i < kMaxLoadFrames && !(loaded && (failure || manager->IsPlayable())); ++i) {
        // The song's upload and the synthesised sounds come back from workers.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        run_frame();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (!manager->IsPlayable()) {
        throw std::runtime_error("the play did not become playable");
    }

    if (options.audio_out) {
        platform.BeginMixFile(*options.audio_out);
    }
    manager->Restart();
    const int duration_ms = manager->Duration();
    const int pause_ms = options.pause ? options.pause->hold_ms + 10000 : 0;
    // A bound for plays whose end conditions are not met. With a duration of 120000 ms, a start at
    // -2000 ms, no pause and a 10 ms step, it allows 132000 / 10 = 13200 frames after loading; a
    // pause adds its hold time and another 10000 ms.
    const long long last_frame =
        frame +
        static_cast<long long>((duration_ms - manager->StartTime() + pause_ms + 10000) / options.step_ms);
    std::optional<SongPlayOptions::Pause> pause = options.pause;
    std::optional<int> paused_at_ms;
    long long paused_frame = 0;
    std::optional<int> paused_frames;
    while (frame < last_frame) {
        if (pause && manager->IsAudioPlaying() && manager->CurrentTime() >= pause->at_ms) {
            paused_at_ms = manager->CurrentTime();
            paused_frame = frame;
            manager->OpenPauseMenu();
            // The hold is rounded up to whole frames: 25 ms at a 10 ms step runs three, at 0, 10
            // and 20 ms.
            for (long long held = 0; held * options.step_ms < pause->hold_ms; ++held) {
                run_frame();
            }
            pause_menu->Resume();
            pause.reset();
        }
        // Counts from the opening of the menu to the first turn that finds the audio playing
        // again, so frames run after Resume are included as well as the hold.
        if (paused_at_ms && !paused_frames && manager->IsAudioPlaying()) {
            paused_frames = static_cast<int>(frame - paused_frame);
        }
        if (touches && manager->IsAudioPlaying()) {
            // The chart time this frame is expected to reach.
            touches->DeliverUpTo(manager->CurrentTime() + static_cast<int>(std::nearbyint(options.step_ms)));
        }
        run_frame();
        // A duration of 0 would satisfy the time test at once, so then only the sample's end or
        // the frame bound stops the play.
        if (services.audio->Sample()->IsFinished() ||
            (duration_ms > 0 && manager->CurrentTime() >= duration_ms)) {
            break;
        }
    }

    PlayOutcome outcome = PlayOutcome::Of(*services.score, *services.combo);
    outcome.duration_ms = duration_ms;
    outcome.song_time_ms = services.audio->SongTime();
    outcome.paused_at_ms = paused_at_ms;
    outcome.paused_frames = paused_frames;
    return outcome;
}

}  // namespace Lumivane::App

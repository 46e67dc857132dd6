// The game's entry point: reads the command line, registers the game with the engine and runs
// the application loop on the chosen platform.

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ChartPlay.h"
#include "DesktopTouchInput.h"
#include "GameRegistration.h"
#include "LaunchOptions.h"
#include "MouseScript.h"
#include "OfflineAudioPlatform.h"
#include "PlayControls.h"
#include "RunOutcome.h"
#include "SceneChangeLog.h"
#include "UiScript.h"
#include "UiScriptPlatform.h"
#include "UiScriptRunner.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/SdlUiInput.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "gameplay/manager/GameplayManager.h"
#include "global/database/GlobalDatabase.h"
#include "scenes/game_flow/injector/GameplaySceneInjector.h"
#include "scenes/gameplay_scene/GameplaySceneBuilder.h"
#include "scenes/result_scene/ResultSceneManager.h"
#include "scenes/start_scene/StartSceneNotice.h"
#include "utilities/account/AccountApiClient.h"

namespace {

using Lumivane::App::ChartPlay;

// The chart and song of --play, read before anything starts so that a bad one is a usage error.
ChartPlay::Setup ReadPlay(const Lumivane::App::PlayOptions& play, bool headless) {
    // An exception from any read here leaves through main's first catch, so a bad chart, song or
    // script ends with exit code 2 before the database, the platform or the engine is set up.
    ChartPlay::Setup setup;
    setup.chart = ChartPlay::ReadChart(play.chart);
    setup.title = play.chart;
    if (!play.audio.empty()) {
        setup.song = Engine::AudioClip::FromFile(play.audio);
        // FromFile reports failure as a null clip. It becomes an exception here, because a null
        // song otherwise means that no audio was given and the play would run without its song.
        if (setup.song == nullptr)
            throw std::runtime_error(play.audio + ": cannot open the song");
    }
    setup.automatic = play.automatic;
    setup.screenshots = play.screenshots;
    // A headless play ends the run by itself once it is over; a windowed one does not ask for
    // that.
    setup.quit_when_over = headless;
    return setup;
}

// The touch script of --mouse-script.
std::vector<Lumivane::App::TouchEvent> ReadMouseScript(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot open the mouse script");
    return Lumivane::App::TouchScript::Read(in);
}

}  // namespace

// Exit codes: 0 for help, 2 for a bad command line or unreadable play inputs, 1 for an unreadable
// UI script, an exception, a failed play or a missed screenshot. Otherwise the code is the one
// settled in run_outcome or, if that is zero, the one Application::Run returns.
int main(int argc, char** argv) {
    using Lumivane::App::LaunchOptions;
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "lumivane: %s\nTry 'lumivane --help'.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchOptions::Help().c_str(), stdout);
        return 0;
    }
    // An empty content_root falls back to LUMIVANE_CONTENT_ROOT, a macro fixed when the program is
    // built.
    Engine::Resources::SetRoot(options.content_root.empty() ? LUMIVANE_CONTENT_ROOT : options.content_root);
    std::optional<ChartPlay::Setup> play;
    std::vector<Lumivane::App::TouchEvent> mouse_script;
    // False without a play; the && keeps the empty optional from being dereferenced. Both the
    // scene registration and the desktop touch input below depend on this one value.
    const bool mouse_judge = options.play && options.play->mouse_judge;
    if (options.play) {
        try {
            play = ReadPlay(*options.play, options.headless);
            if (!options.play->mouse_script.empty())
                mouse_script = ReadMouseScript(options.play->mouse_script);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "lumivane: %s\n", failure.what());
            return 2;
        }
    }
    std::vector<Lumivane::App::UiStep> ui_steps;
    if (!options.ui_script.empty()) {
        try {
            // The steps are loaded here, before any window opens, and moved into the runner's
            // setup after Start. A failure returns 1, not the 2 of the play inputs.
            ui_steps = Lumivane::App::UiScript::Load(options.ui_script);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            return 1;
        }
    }
    // Outlives the application, whose flows settle it.
    Lumivane::App::RunOutcome run_outcome;
    // Everything built inside this block is destroyed before its catch runs, so a failure is
    // logged after the application and platforms are gone.
    try {
        // Empty strings are turned into nullopt, so Configure can tell an option that was not
        // given from a value.
        Lumivane::GlobalManager::GlobalDatabase::Configure(
            options.data_dir.empty() ? std::nullopt : std::optional<std::filesystem::path>(options.data_dir),
            options.device_id.empty() ? std::nullopt : std::optional<std::string>(options.device_id));
        if (!options.account_url.empty())
            Lumivane::Utilities::Account::AccountApiClient::SetBaseUrl(options.account_url);
        Lumivane::Scenes::StartScene::StartSceneNotice::SetSiteUrl(options.site_url);
        Lumivane::App::RegisterScenesAndTemplates({.mouse_judge = mouse_judge},
                                                  {.select = options.select,
                                                   .start_scene = options.start_scene,
                                                   .headless = options.headless,
                                                   .outcome = &run_outcome});
        // Headless runs draw offscreen through GL unless --no-render asks for no drawing at all.
        std::unique_ptr<Engine::IPlatform> window;
        // Declared before the application and therefore destroyed after it, since touch_input adds
        // itself to the startup hooks the application is given.
        std::unique_ptr<Engine::SdlUiInput> ui_input;
        std::unique_ptr<Lumivane::App::DesktopTouchInput> touch_input;
        // The window platform held by `window`, when there is one.
        const Engine::SdlPlatform* sdl_platform = nullptr;
        // This branch leaves sdl_platform, ui_input and touch_input null and the play's
        // request_screenshot unset, so the code below has to test for them.
        if (options.no_render) {
            window = std::make_unique<Engine::NullPlatform>();
        } else {
            auto sdl = std::make_unique<Engine::SdlPlatform>(
                Engine::SdlPlatformOptions{options.width, options.height, options.headless, "Lumivane"},
                Engine::RenderPipeline::Default());
            if (options.screenshot_frame)
                sdl->RequestScreenshot(*options.screenshot_frame, options.screenshot_path);
            if (play) {
                // The raw pointer stays good after the move into `window`, which changes the owner
                // but not the address, and `window` outlives the application.
                play->request_screenshot = [platform = sdl.get()](std::int64_t frame,
                                                                  const std::string& path) {
                    platform->RequestScreenshot(frame, path);
                };
            }
            // Taken before the move on the next line, after which `sdl` is null.
            sdl_platform = sdl.get();
            window = std::move(sdl);
            Lumivane::App::AddRenderFeatures(Engine::RenderPipeline::Default());
            ui_input = std::make_unique<Engine::SdlUiInput>();
            // A headless run has no desktop touch input; the pointer stays null and the hooks are
            // left without it.
            if (!options.headless)
                touch_input = std::make_unique<Lumivane::App::DesktopTouchInput>(
                    Engine::Screen::Width(), Engine::Screen::Height(), options.width, options.height,
                    !mouse_judge);
        }
        // Without a sound card the native audio mixes offline, in step with the frames.
        Plugins::Tervox::Audio::TervoxOffline::Use(options.headless);
        // The platforms are stacked by reference: `scripted` wraps `offline` when headless and the
        // bare window otherwise, and `offline` wraps the window. `window` must therefore be set
        // before this line, and the declaration order makes each wrapper go before what it wraps.
        Lumivane::App::OfflineAudioPlatform offline(*window);
        Lumivane::App::UiScriptPlatform scripted(options.headless ? static_cast<Engine::IPlatform&>(offline)
                                                                  : *window);
        Engine::IPlatform& platform = scripted;
        // The render features own materials of the object store, which must still be there when
        // they go; the pipeline itself is a static that would drop them after main.
        struct FeatureRelease {
            // Runs after the application's destructor and before the window's, because of where
            // feature_release is declared. Being a destructor, it also covers the early return and
            // an exception.
            ~FeatureRelease() { Engine::RenderPipeline::Default().ClearFeatures(); }
        } feature_release;
        // Outlives the application, whose shutdown ends the play.
        ChartPlay::Outcome outcome;
        Engine::Application application(platform, Engine::ApplicationOptions{options.fixed_step_seconds});
        using Lumivane::Scenes::GameplayScene::GameplaySceneBuilder;
        // The hooks must be complete before Start receives them, so the touch input is added in
        // between.
        Engine::StartupHooks hooks = Lumivane::App::MakeStartupHooks();
        if (touch_input)
            touch_input->AddTo(hooks);
        Lumivane::App::SceneChangeLog::Install();
        // Set before Start, which may go straight to the gameplay scene. This flag is separate
        // from the play's own `automatic`, which ReadPlay copied into the setup.
        Lumivane::Scenes::GameFlow::GameplaySceneInjector::SetPlayJudgementMode(
            options.automatic ? Lumivane::Gameplay::Judgement::JudgementInputMode::Auto
                              : Lumivane::Gameplay::Judgement::JudgementInputMode::Touch);
        if (options.fail_result_ready_once)
            Lumivane::Scenes::GameFlow::ResultSceneManager::FailNextReadinessForTesting();
        // A play skips the first scene and starts in the gameplay scene, which is why a
        // GameplayManager is expected right after this call.
        application.Start(play ? GameplaySceneBuilder::kLocation : Lumivane::App::kFirstScene, hooks);
        // Nothing has been mixed yet, so the file holds the run from its first frame.
        if (!options.audio_out.empty())
            offline.BeginMixFile(options.audio_out, Lumivane::App::kMixLimitSeconds);
        // Headless runs finish the workers' steps inside the frame that started them, so every
        // frame shows the same thing on every run.
        Engine::MainThreadScheduler::Current()->SetWorkersInline(options.headless);
        // The callbacks below hold references to `scripted` and `run_outcome`, both declared
        // before the application and so still alive while it runs.
        if (!options.ui_script.empty()) {
            Lumivane::App::UiScriptRunner::Setup setup;
            setup.file = options.ui_script;
            setup.steps = std::move(ui_steps);
            setup.width = options.width;
            setup.height = options.height;
            setup.press_back = [&scripted] { scripted.PressBack(); };
            // The cast gives null for the NullPlatform of a run without drawing, and the
            // screenshot callback then stays empty.
            if (auto* sdl = dynamic_cast<Engine::SdlPlatform*>(window.get()))
                setup.screenshot = [sdl](std::int64_t frame, const std::string& path) {
                    sdl->RequestScreenshot(frame, path);
                };
            // A failing script records its code before asking the loop to quit. Code 0 leaves
            // run_outcome as it is, so a failure settled elsewhere is not overwritten.
            setup.finished = [&run_outcome](int code) {
                if (code != 0)
                    run_outcome.Fail(code);
                Engine::Application::Quit();
            };
            Lumivane::App::UiScriptRunner::Create(std::move(setup));
        }
        if (play) {
            Lumivane::Gameplay::GameplayManager* manager = Lumivane::Gameplay::GameplayManager::Instance();
            // The exception is caught below and gives exit code 1.
            if (manager == nullptr)
                throw std::runtime_error("the gameplay scene has no GameplayManager");
            // The setup is moved out, so `play` must not be read after this; the pause time comes
            // from options.play instead. `outcome` is passed along to be read after Run.
            manager->GetGameObject().AddComponent<ChartPlay>(std::move(*play), outcome);
            manager->GetGameObject().AddComponent<Lumivane::App::PlayControls>(options.play->pause_at_ms);
            // No component is added when no script was given or when it held no events.
            if (!mouse_script.empty())
                manager->GetGameObject().AddComponent<Lumivane::App::MouseScript>(std::move(mouse_script),
                                                                                  options.height);
        }
        // -1 is passed when no frame count was given.
        const int code = application.Run(options.frames.value_or(-1));
        bool missed_screenshot = false;
        if (sdl_platform != nullptr) {
            // Screenshots still pending after the loop were never taken. A shot asked for frame
            // 200 of a run that ends after 100 frames is logged here and makes the exit code 1,
            // even if all else went well.
            for (const Engine::SdlPlatform::PendingScreenshot& shot : sdl_platform->PendingScreenshots()) {
                Engine::Log::Error("No screenshot of frame " + std::to_string(shot.frame) + " (" +
                                   shot.path.string() + "): the run ended before that frame.");
                missed_screenshot = true;
            }
        }
        // Checked first, so it wins over the other codes: with run_outcome at 3 and Run returning
        // 0 the result is 3, but with a missed screenshot it is 1.
        if (outcome.failed || missed_screenshot)
            return 1;
        return run_outcome.exit_code != 0 ? run_outcome.exit_code : code;
    } catch (const std::exception& failure) {
        Engine::Log::Exception(failure);
        return 1;
    }
}

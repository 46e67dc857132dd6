/*
 * Connects the game's scenes, templates, services, start-up hooks and render features to the
 * engine. RegisterScenesAndTemplates fills the registries and hands callbacks to the initializer
 * and the loading canvas; MakeStartupHooks returns a list of functions for the engine to run by
 * stage; AddRenderFeatures extends a pipeline. The callbacks and hooks run later than the
 * functions that set them up, so whatever they capture must still be valid by then. The launch
 * plan reaches the boot scene this way, by copy.
 */
#include "GameRegistration.h"

#include <memory>

#include "audio/tervox/Initializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/UIRenderFeature.h"
#include "gameplay/clear/GameplayClearBannerView.h"
#include "gameplay/fonts/TextEffectMaterials.h"
#include "gameplay/hud/FpsDisplay.h"
#include "gameplay/particles/ParticleService.h"
#include "gameplay/pause/PauseMenuView.h"
#include "gameplay/render/notes/NoteRenderFeature.h"
#include "global/account/GlobalAccount.h"
#include "global/background_music/GlobalBackgroundMusicController.h"
#include "global/debug_overlay/DebugOverlayTemplates.h"
#include "global/debug_overlay/GlobalDebugOverlay.h"
#include "global/initializer/GlobalInitializer.h"
#include "global/runtime_settings/GlobalRuntimeSettings.h"
#include "global/sound_effects/GlobalSoundEffectController.h"
#include "input/engine/extension/EngineLogListener.h"
#include "input/engine/extension/TouchInputSource.h"
#include "input/proxy/TouchProxyClasses.h"
#include "prefabs/LoginWindow.h"
#include "prefabs/LoginWindowTemplate.h"
#include "prefabs/Modal.h"
#include "prefabs/ModalTemplate.h"
#include "prefabs/NoticePanelTemplate.h"
#include "prefabs/offset_calibration/OffsetCalibrationTemplate.h"
#include "prefabs/settings/SettingButton.h"
#include "prefabs/settings/SettingsPanelTemplate.h"
#include "scenes/boot_scene/BootSceneBuilder.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/game_flow/injector/GameplaySceneInjector.h"
#include "scenes/gameplay_scene/GameplaySceneBuilder.h"
#include "scenes/main_scene/MainSceneBuilder.h"
#include "scenes/result_scene/ResultSceneBuilder.h"
#include "scenes/song_select_scene/SongSelectSceneBuilder.h"
#include "scenes/start_scene/StartSceneBuilder.h"
#include "scenes/start_scene/rendering/StartBackgroundFogFeature.h"
#include "utilities/loading/LoadingCanvas.h"
#include "utilities/loading/LoadingCanvasTemplate.h"

namespace Lumivane::App {
namespace {

// The services that start-up brings up beside the rest, and what a scene change plays and fades.
void ConnectServices() {
    using GlobalManager::GlobalBackgroundMusicController;
    using GlobalManager::GlobalSoundEffectController;
    // Each callback looks up its singleton when it is called. Registration therefore creates no
    // controller, and no callback keeps a pointer across the sound effect controller's
    // ResetStatics hook below.
    GlobalManager::GlobalInitializer::SetServices({
        .background_music =
            [](Engine::CancellationToken) {
                // The token is not passed on, so cancelling start-up does not reach this
                // initialization through the callback; the same goes for the sound effects.
                return GlobalBackgroundMusicController::Instance().InitializeAsync();
            },
        .sound_effects =
            [](Engine::CancellationToken) {
                return GlobalSoundEffectController::Instance().InitializeAsync();
            },
        .debug_overlay = [] { GlobalManager::GlobalDebugOverlay::Instance().Initialize(); },
    });
    // These run around scene changes. The two sounds go through the static Play, so they need no
    // instance here.
    Utilities::Loading::LoadingCanvas::SetSounds({
        .transition_start =
            [] { GlobalSoundEffectController::Play(GlobalManager::SoundEffect::SceneTransitionStart); },
        .transition_end =
            [] { GlobalSoundEffectController::Play(GlobalManager::SoundEffect::SceneTransitionEnd); },
        .before_scene =
            [](std::string_view target) {
                // Only a target on the controller's music-free list fades the music; for other
                // scenes this callback leaves it playing.
                if (GlobalBackgroundMusicController::IsMusicFreeScene(target))
                    GlobalBackgroundMusicController::Instance().FadeOut();
            },
    });
}

void RegisterBootScene(const LaunchPlan& launch) {
    // The plan is captured by value because the builder runs long after this call, when a plan
    // passed as the default argument would already be destroyed. Its outcome pointer is copied as
    // a pointer, so the object behind it must outlive the boot scene and the launch that follows.
    Engine::SceneRegistry::Register(
        std::string(Scenes::GameFlow::SceneNames::BootScene), [launch](Engine::Scene) {
            // A launch flag opens its own scene from here, so the boot loader does not load the start
            // scene then.
            Scenes::BootScene::BootSceneBuilder::Build(!launch.HasLaunch());
            // The flow is added with or without a launch flag, since it also logs the completed
            // start-up and sets the exit code of a failed headless run. With --select, for
            // example, the loader is left out and the flow alone decides what opens next.
            Engine::GameObject::Create("Boot Flow").AddComponent<BootFlow>(launch);
        });
}

}  // namespace

// The gameplay options reach only the gameplay scene's builder, and the launch plan only the boot
// scene. A new scene or shared template needs its registration here before anything can open it by
// name.
void RegisterScenesAndTemplates(const Scenes::GameplayScene::GameplaySceneOptions& gameplay,
                                const LaunchPlan& launch) {
    RegisterBootScene(launch);
    // The start scene is told by name which scene follows it.
    Scenes::StartScene::StartSceneBuilder::Register(Scenes::GameFlow::SceneNames::MainScene);
    Scenes::GameFlow::ResultSceneBuilder::Register();
    Utilities::Loading::LoadingCanvasTemplate::Register();
    ConnectServices();
    Gameplay::Pause::PauseMenuView::Register();
    Gameplay::Clear::GameplayClearBannerView::Register();
    GlobalManager::DebugOverlayTemplates::Register();
    Prefabs::ModalTemplate::Register();
    Prefabs::NoticePanelTemplate::Register();
    Prefabs::LoginWindowTemplate::Register();
    Prefabs::Settings::OffsetCalibrationTemplate::Register();
    Prefabs::Settings::SettingsPanelTemplate::Register();
    Scenes::GameplayScene::GameplaySceneBuilder::Register(gameplay);
    Scenes::SongSelectScene::SongSelectSceneBuilder::Register();
    Scenes::MainScene::MainSceneBuilder::Register();
}

// Nothing runs here: the list holds function addresses under their stages, and the engine calls
// them once it has been given the list. Most entries clear static state, so that each start-up
// begins without leftovers from the one before. A class that gains static state of that kind needs
// its reset added too.
Engine::StartupHooks MakeStartupHooks() {
    Engine::StartupHooks hooks;
    hooks.Add(Engine::StartupStage::SubsystemRegistration,
              &Plugins::Tervox::Audio::Initializer::RuntimeInitialize);
    hooks.Add(Engine::StartupStage::SubsystemRegistration, &GlobalManager::GlobalAccount::ResetStatics);
    hooks.Add(Engine::StartupStage::SubsystemRegistration, &GlobalManager::GlobalRuntimeSettings::ResetState);
    hooks.Add(Engine::StartupStage::SubsystemRegistration,
              &Gameplay::Particles::ParticleService::ResetStatics);
    hooks.Add(Engine::StartupStage::SubsystemRegistration, &Fonts::TextEffectMaterials::ResetStatics);
    hooks.Add(Engine::StartupStage::SubsystemRegistration, &Prefabs::Modal::ResetStatics);
    hooks.Add(Engine::StartupStage::SubsystemRegistration, &Prefabs::LoginWindow::ResetStatics);
    hooks.Add(Engine::StartupStage::SubsystemRegistration, &SettingButton::ResetStatics);
    hooks.Add(Engine::StartupStage::SubsystemRegistration, &Scenes::GameFlow::GameplaySession::ResetStatics);
    // The touch library's own failures reach the game's log from the first handler start on.
    hooks.Add(Engine::StartupStage::SubsystemRegistration,
              &Halvoric::Input::Engine::Extension::EngineLogListener::AttachToShared);
    // The touch handler goes before the proxy classes it was made from; the window's proxy class
    // is registered again before the first scene load.
    hooks.Add(Engine::StartupStage::SubsystemRegistration,
              &Halvoric::Input::Engine::Extension::TouchInputSource::ResetStatics);
    hooks.Add(Engine::StartupStage::SubsystemRegistration,
              &Halvoric::Input::Engine::Android::TouchProxyClasses::ResetStatics);
    // Installed ahead of the first scene load, so the injector is already listening when any scene
    // loads.
    hooks.Add(Engine::StartupStage::BeforeFirstSceneLoad,
              &Scenes::GameFlow::GameplaySceneInjector::InstallOnSceneLoaded);
    // This reset sits in a later stage than the others but still ahead of the boot scene, whose
    // start-up initializes the controller through the callback set in ConnectServices.
    hooks.Add(Engine::StartupStage::BeforeFirstSceneLoad,
              &GlobalManager::GlobalSoundEffectController::ResetStatics);
    hooks.Add(Engine::StartupStage::AfterFirstSceneLoad, &Gameplay::Hud::FpsDisplay::AttachToGameplayCanvas);
    return hooks;
}

// The features are added in the order of their stages: fog, then notes, then UI. The pipeline
// takes ownership of the first two through their unique pointers, so no reference to them is kept
// here.
void AddRenderFeatures(Engine::RenderPipeline& pipeline) {
    // Draws only for cameras whose volumes hold the fog: the start scene's.
    pipeline.AddFeature(std::make_unique<Scenes::StartScene::Rendering::StartBackgroundFogFeature>());
    // The note layers end with the note particles, so the engine's particle stage is not added too.
    pipeline.AddFeature(std::make_unique<Gameplay::Render::NoteRenderFeature>());
    Engine::UIRenderFeature::AddTo(pipeline);
}

}  // namespace Lumivane::App

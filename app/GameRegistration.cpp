#include "GameRegistration.h"

#include <memory>

#include "LaunchServices.h"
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
#include "global/debug_overlay/DebugOverlayTemplates.h"
#include "global/runtime_settings/GlobalRuntimeSettings.h"
#include "global/sound_effects/GlobalSoundEffectController.h"
#include "input/engine/extension/TouchInputSource.h"
#include "input/proxy/TouchProxyClasses.h"
#include "prefabs/Modal.h"
#include "prefabs/ModalTemplate.h"
#include "prefabs/NoticePanelTemplate.h"
#include "scenes/gameplay_scene/GameplaySceneBuilder.h"

namespace Lumivane::App {

void RegisterScenesAndTemplates(const Scenes::GameplayScene::GameplaySceneOptions& gameplay) {
    // Until the boot scene's loader exists, the boot scene only brings the global services up.
    Engine::SceneRegistry::Register(kFirstScene, [](Engine::Scene) {
        Engine::GameObject::Create("Launch Services").AddComponent<LaunchServices>();
    });
    Gameplay::Pause::PauseMenuView::Register();
    Gameplay::Clear::GameplayClearBannerView::Register();
    GlobalManager::DebugOverlayTemplates::Register();
    Prefabs::ModalTemplate::Register();
    Prefabs::NoticePanelTemplate::Register();
    Scenes::GameplayScene::GameplaySceneBuilder::Register(gameplay);
}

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
    // The touch handler goes before the proxy classes it was made from; the window's proxy class
    // is registered again before the first scene load.
    hooks.Add(Engine::StartupStage::SubsystemRegistration,
              &Halvoric::Input::Engine::Extension::TouchInputSource::ResetStatics);
    hooks.Add(Engine::StartupStage::SubsystemRegistration,
              &Halvoric::Input::Engine::Android::TouchProxyClasses::ResetStatics);
    hooks.Add(Engine::StartupStage::BeforeFirstSceneLoad,
              &GlobalManager::GlobalSoundEffectController::ResetStatics);
    hooks.Add(Engine::StartupStage::AfterFirstSceneLoad, &Gameplay::Hud::FpsDisplay::AttachToGameplayCanvas);
    return hooks;
}

void AddRenderFeatures(Engine::RenderPipeline& pipeline) {
    // The note layers end with the note particles, so the engine's particle stage is not added too.
    pipeline.AddFeature(std::make_unique<Gameplay::Render::NoteRenderFeature>());
    Engine::UIRenderFeature::AddTo(pipeline);
}

}  // namespace Lumivane::App

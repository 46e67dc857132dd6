/*
 * Assembles the gameplay scene in dependency order. The camera, note root and canvas come first
 * because services are given pointers to them; the services follow, then the registry that refers
 * to them, and last the manager with the sky, tutorial, banner and pause menu attached to it. The
 * services, registry and manager are components of one object, while notes, stage, particles and
 * lane flashes use the note root. Registering stores just a build function, so no object is made
 * until the scene registry runs it.
 */
#include "scenes/gameplay_scene/GameplaySceneBuilder.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/audio/AudioService.h"
#include "gameplay/camera/CameraService.h"
#include "gameplay/chart_service/ChartService.h"
#include "gameplay/clear/GameplayClearAnimation.h"
#include "gameplay/clear/GameplayClearBannerView.h"
#include "gameplay/combo/ComboService.h"
#include "gameplay/hitsound/HitSoundService.h"
#include "gameplay/hud/InputFeedbackService.h"
#include "gameplay/hud/MetadataService.h"
#include "gameplay/judgement/JudgementService.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/particles/ParticleService.h"
#include "gameplay/pause/PauseMenuController.h"
#include "gameplay/pause/PauseMenuView.h"
#include "gameplay/render/views/RenderService.h"
#include "gameplay/score/ScoreService.h"
#include "gameplay/services/Services.h"
#include "scenes/gameplay_scene/HudSceneData.h"
#include "scenes/gameplay_scene/NoteSceneData.h"
#include "scenes/gameplay_scene/ParticleSceneData.h"
#include "scenes/gameplay_scene/SkySceneData.h"
#include "scenes/gameplay_scene/StageSceneData.h"
#include "scenes/gameplay_scene/TutorialSceneData.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

constexpr Engine::Color kBackground{0.02f, 0.03f, 0.06f, 1.0f};
constexpr float kNearClip = 0.3f;
constexpr float kFarClip = 300.0f;
// The lane flash lies on the note plane from the judgement line into the distance.
constexpr Engine::Vector2 kLaneFlashSize{3.0f, 24.0f};
constexpr int kLaneFlashPixels = 32;
constexpr std::string_view kLaneFlashLocation = "Gameplay/Lane Flash";

// The flash texture: white, fading out along the lane. Made once per process.
Engine::Sprite& LaneFlashSprite() {
    // Held weakly, so if the sprite has been destroyed the handle yields null and a new one is
    // made instead of returning a dangling reference.
    static Engine::WeakHandle<Engine::Sprite> sprite;
    if (Engine::Sprite* made = sprite.Get())
        return *made;
    Engine::Texture2D& texture = Engine::Texture2D::Create("Lane Flash", 1, kLaneFlashPixels);
    for (int y = 0; y < kLaneFlashPixels; ++y) {
        // Alpha falls linearly from row 0: with 32 rows, row 0 gets 1, row 16 gets 0.5 and row 31
        // gets 1 - 31/32 = 0.03125, so the last row is faint but not fully transparent before the
        // conversion to Color32.
        const float alpha = 1.0f - static_cast<float>(y) / kLaneFlashPixels;
        texture.SetPixel(0, y, Engine::Color32::FromColor({1.0f, 1.0f, 1.0f, alpha}));
    }
    texture.Apply();
    // The pivot is centred across the width and at 0 along the height, so the flash extends from
    // its position in one direction instead of to both sides.
    Engine::Sprite& made = Engine::Sprite::Create(
        "Lane Flash", &texture, Engine::Rect{0.0f, 0.0f, 1.0f, static_cast<float>(kLaneFlashPixels)},
        {0.5f, 0.0f});
    sprite = &made;
    return made;
}

Engine::ObjectTemplate LaneFlashTemplate() {
    return Engine::ObjectTemplate(std::string(kLaneFlashLocation), []() -> Engine::GameObject& {
        Engine::GameObject& flash = Engine::GameObject::Create("Lane Flash");
        // A quarter turn about x makes the sprite's height run along depth, which lays it flat on
        // the note plane instead of standing up.
        flash.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        auto& renderer = flash.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSprite(&LaneFlashSprite());
        renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer.SetSize(kLaneFlashSize);
        // Handed out inactive, so a flash made from this template shows nothing until it is
        // activated.
        flash.SetActive(false);
        return flash;
    });
}

std::shared_ptr<Engine::AudioClip> MainPackageClip(std::string_view location) {
    const std::string path = Engine::Resources::PackageFile("Lumivane", location, "AudioClip");
    // An empty path skips the load. A null clip from either branch is logged and still returned,
    // so a missing sound does not stop the scene from being built, and a caller has to pass on a
    // possible null.
    std::shared_ptr<Engine::AudioClip> clip = path.empty() ? nullptr : Engine::AudioClip::FromFile(path);
    if (clip == nullptr)
        Engine::Log::Error("The gameplay scene found no sound at \"" + std::string(location) +
                           "\" in the main package under " + Engine::Resources::Root() + ".");
    return clip;
}

Engine::Camera& BuildCamera() {
    Engine::GameObject& object = Engine::GameObject::Create(GameplaySceneBuilder::kCameraName);
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetMain(true);
    camera.SetOrthographic(false);
    camera.SetClipPlanes(kNearClip, kFarClip);
    camera.SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(kBackground);
    return camera;
}

}  // namespace

void GameplaySceneBuilder::Register(GameplaySceneOptions options) {
    // The options are captured by value because the function runs later, when this call's
    // parameter no longer exists.
    Engine::SceneRegistry::Register(std::string(kLocation), [options](Engine::Scene) { Build(options); });
}

void GameplaySceneBuilder::Build(const GameplaySceneOptions& options) {
    using namespace Gameplay;
    Engine::Camera& camera = BuildCamera();
    Engine::Transform& notes_root = Engine::GameObject::Create(kNotesName).GetTransform();
    // Parented to the note root, so the flashes follow it if it is moved or turned.
    Engine::Transform& lane_flashes = Engine::GameObject::Create("Lane Flashes", &notes_root).GetTransform();
    Engine::Canvas& canvas = Engine::Canvas::CreateOverlay(kCanvasName);
    Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();

    Engine::GameObject& services = Engine::GameObject::Create(kServicesName);
    auto& chart = services.AddComponent<ChartService>();
    auto& judgement = services.AddComponent<Judgement::JudgementService>();
    judgement.SetMouseJudge(options.mouse_judge);
    auto& score = services.AddComponent<Score::ScoreService>();
    auto& combo = services.AddComponent<Combo::ComboService>();
    auto& audio = services.AddComponent<Audio::AudioService>();
    auto& hit_sounds = services.AddComponent<HitSound::HitSoundService>();
    hit_sounds.SetClips(MainPackageClip("HitSounds/Tap"), MainPackageClip("HitSounds/Catch"));
    auto& render = services.AddComponent<Render::RenderService>();
    NoteSceneData::Populate(render, notes_root);
    StageSceneData::Populate(notes_root);
    // The setup is filled before the service is added because the service takes it as a
    // constructor argument; the camera service below works the same way.
    Particles::ParticleServiceSetup particle_setup = ParticleSceneData::Setup(notes_root);
    auto& particles = services.AddComponent<Particles::ParticleService>(std::move(particle_setup));
    Camera::CameraServiceSetup camera_setup;
    // The setup holds pointers, not copies, so the service works on the very camera and canvas
    // made above.
    camera_setup.gameplayCamera = &camera;
    camera_setup.hudCanvases = {&canvas};
    auto& camera_service = services.AddComponent<Camera::CameraService>(std::move(camera_setup));
    auto& input_feedback =
        services.AddComponent<Hud::InputFeedbackService>(LaneFlashTemplate(), &lane_flashes);
    auto& metadata = services.AddComponent<Hud::MetadataService>();

    // All eleven setters run before the manager is added below, so the registry is complete by the
    // time the manager exists. A new service has to be registered here as well as added above.
    auto& registry = services.AddComponent<Services>();
    registry.SetChartService(chart);
    registry.SetJudgementService(judgement);
    registry.SetScoreService(score);
    registry.SetComboService(combo);
    registry.SetAudioService(audio);
    registry.SetHitSoundService(hit_sounds);
    registry.SetRenderService(render);
    registry.SetParticleService(particles);
    registry.SetCameraService(camera_service);
    registry.SetInputFeedbackService(input_feedback);
    registry.SetMetadataService(metadata);

    HudSceneData::Populate(canvas.GetTransform(), score, combo, metadata);
    auto& manager = services.AddComponent<GameplayManager>();
    SkySceneData::Populate(manager);
    TutorialSceneData::Populate(manager);
    // The HUD, this banner and the pause menu become children of the canvas in that order, which
    // makes the menu the last sibling.
    Engine::GameObject& clear_banner =
        Engine::Object::Instantiate(Clear::GameplayClearBannerView::kLocation, &canvas.GetTransform());
    manager.SetClearAnimation(clear_banner.GetComponent<Clear::GameplayClearAnimation>());
    Engine::GameObject& pause_menu =
        Engine::Object::Instantiate(Pause::PauseMenuView::kLocation, &canvas.GetTransform());
    // The controller is searched for through the menu's hierarchy, while the clear animation above
    // is looked up on the banner's root object alone.
    manager.SetPauseMenu(pause_menu.GetComponentInChildren<Pause::PauseMenuController>(true));
}

}  // namespace Lumivane::Scenes::GameplayScene

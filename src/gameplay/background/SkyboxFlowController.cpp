/*
 * Puts a private copy of the sky material on the sky renderer and feeds it the motion and tints
 * that SkyFlow computes. Chart time enters through UpdateFlow and frame time through Update; both
 * write to the copy and to a second material, the body, so that the two stay in step. Before each
 * camera renders, OnBeginCamera sets the copy's keywords for that camera and, for the gameplay
 * camera, draws the body into a small texture that the copy is given. OnDestroy puts the original
 * material back and destroys what was created here.
 */
#include "gameplay/background/SkyboxFlowController.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"
#include "gameplay/background/SkyBodyFrame.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/services/ICameraService.h"
#include "gameplay/services/IChartService.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Background {
namespace {

// Property names of the sky and sky-body shaders.
const int kScrollOffset = Engine::Shader::PropertyToID("_ScrollOffset");
const int kFlowTime = Engine::Shader::PropertyToID("_FlowTime");
const int kStarStretch = Engine::Shader::PropertyToID("_StarStretch");
const int kBlood = Engine::Shader::PropertyToID("_Blood");
const int kBloodGray = Engine::Shader::PropertyToID("_BloodGray");
const int kSkyBody = Engine::Shader::PropertyToID("_SkyBody");
const int kSkyBodyRight = Engine::Shader::PropertyToID("_SkyBodyRight");
const int kSkyBodyUp = Engine::Shader::PropertyToID("_SkyBodyUp");
const int kSkyBodyForward = Engine::Shader::PropertyToID("_SkyBodyForward");
const int kSkyBodyRay0 = Engine::Shader::PropertyToID("_SkyBodyRay0");
const int kSkyBodyRayX = Engine::Shader::PropertyToID("_SkyBodyRayX");
const int kSkyBodyRayY = Engine::Shader::PropertyToID("_SkyBodyRayY");
const int kSkyBodyTexel = Engine::Shader::PropertyToID("_SkyBodyTexel");

// The group whose speed the sky follows: the first judged one, else the first; null without any.
const Chart::GroupRuntime* FlowGroup(const IChartService& charts) {
    const auto& groups = charts.Groups();
    for (const auto& group : groups) {
        if (group != nullptr && group->Settings().judged) {
            return group.get();
        }
    }
    // Without a judged group the first entry is returned even when it is null, so the caller's
    // null test covers both cases.
    return groups.empty() ? nullptr : groups.front().get();
}

void SetKeyword(Engine::Material& material, const char* keyword, bool enabled) {
    if (enabled) {
        material.EnableKeyword(keyword);
    } else {
        material.DisableKeyword(keyword);
    }
}

Engine::Vector4 Direction(Engine::Vector3 v) {
    return {v.x, v.y, v.z, 0.0f};
}

}  // namespace

SkyboxFlowController::SkyboxFlowController(Engine::Renderer* sky_renderer,
                                           SkyFlowSettings settings,
                                           Engine::Shader* sky_body_shader)
    : sky_renderer_(sky_renderer), body_shader_(sky_body_shader), flow_(settings) {}

void SkyboxFlowController::Start() {
    TakeOverSky();
}

// Both handlers capture this, so each has to be removed in OnDisable through the id kept here.
void SkyboxFlowController::OnEnable() {
    begin_camera_handler_ = Engine::RenderPipeline::Default().BeginCameraRendering.Add(
        [this](Engine::RenderContext& context) { OnBeginCamera(context); });
    active_scene_handler_ =
        Engine::SceneManager::ActiveSceneChanged().Add([this](Engine::Scene, Engine::Scene next) {
            // Calling this again is harmless: TakeOverSky returns at once while the renderer still
            // shows the copy.
            if (next == GetGameObject().GetScene()) {
                TakeOverSky();
            }
        });
}

void SkyboxFlowController::OnDisable() {
    Engine::RenderPipeline::Default().BeginCameraRendering.Remove(begin_camera_handler_);
    Engine::SceneManager::ActiveSceneChanged().Remove(active_scene_handler_);
    begin_camera_handler_ = active_scene_handler_ = 0;
    // With the camera handler gone nothing updates these per-camera values any more, so they are
    // switched off instead of staying as the last camera left them.
    if (Engine::Material* copy = copy_.Get()) {
        copy->SetVector(kSkyBodyForward, {});
        copy->DisableKeyword(kCachedBodyKeyword);
        copy->DisableKeyword(kSingleHemisphereKeyword);
    }
}

// Replaces whatever material the renderer currently shows with a fresh copy, so the flow's values
// are not written into the shared original. It does nothing without a renderer or material, or
// when the copy is already in place.
void SkyboxFlowController::TakeOverSky() {
    Engine::Renderer* renderer = sky_renderer_.Get();
    Engine::Material* current = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
    if (current == nullptr || current == copy_.Get()) {
        return;
    }
    // Reached with an old copy when something else has put another material on the renderer; that
    // material becomes the new original.
    if (Engine::Material* old_copy = copy_.Get()) {
        Engine::Object::Destroy(*old_copy);
    }
    original_ = current;
    Engine::Material& copy = Engine::Material::CreateCopy(*current, current->Name() + " (Flow)");
    copy_ = copy;
    renderer->SetSharedMaterial(&copy);
    // The body is copied from the new copy, so this must come after copy_ is set. The tints follow
    // because both materials are new and Update writes them only while they move.
    RebuildBodyMaterial();
    WriteTints();
}

// Leaves body_ null when there is no body shader or no copy, which makes WantsBodyPass refuse the
// pass.
void SkyboxFlowController::RebuildBodyMaterial() {
    if (Engine::Material* old_body = body_.Get()) {
        Engine::Object::Destroy(*old_body);
    }
    body_ = nullptr;
    Engine::Shader* shader = body_shader_.Get();
    Engine::Material* copy = copy_.Get();
    if (shader == nullptr || copy == nullptr) {
        return;
    }
    // Copying the sky material first and swapping the shader afterwards starts the body with the
    // sky's own property values.
    Engine::Material& body = Engine::Material::CreateCopy(*copy, "Sky Body");
    body.SetShader(shader);
    body_ = body;
    // Forgetting the size makes the next body pass set the new material's texel size.
    body_width_ = body_height_ = 0;
}

void SkyboxFlowController::Update() {
    // TickTints also returns true on the tick that reaches the target, so the final value is
    // written before the writes stop.
    if (flow_.TickTints(Engine::Time::DeltaTime())) {
        WriteTints();
    }
}

void SkyboxFlowController::WriteTints() {
    for (Engine::Material* material : {copy_.Get(), body_.Get()}) {
        if (material != nullptr) {
            material->SetFloat(kBlood, flow_.Blood());
            material->SetFloat(kBloodGray, flow_.BloodGray());
        }
    }
}

void SkyboxFlowController::UpdateFlow(float chart_time_ms) {
    // Covers a renderer that had no material yet when Start ran. The copy is fetched after this
    // call, so a takeover here takes effect in the same update.
    if (!copy_) {
        TakeOverSky();
    }
    Engine::Material* copy = copy_.Get();
    IGameplayServices* services = Services::Instance();
    IChartService* charts = services != nullptr ? services->Chart() : nullptr;
    // Returning here leaves the flow's previous time untouched, so the next update that gets
    // through steps over the whole gap.
    if (copy == nullptr || charts == nullptr) {
        return;
    }
    const Chart::GroupRuntime* group = FlowGroup(*charts);
    if (group == nullptr) {
        return;
    }
    // The speed is looked up at a whole millisecond, but the flow advances by the unrounded time;
    // rounding that too would make the scroll uneven at short frames.
    flow_.UpdateFlow(chart_time_ms, group->SpeedAt(static_cast<int>(std::nearbyint(chart_time_ms))));
    copy->SetFloat(kScrollOffset, flow_.ScrollOffset());
    copy->SetFloat(kFlowTime, flow_.FlowTime());
    copy->SetFloat(kStarStretch, flow_.Stretch());
    if (Engine::Material* body = body_.Get()) {
        body->SetFloat(kScrollOffset, flow_.ScrollOffset());
        body->SetFloat(kFlowTime, flow_.FlowTime());
    }
}

// True for the camera service's own camera when it clears to a solid colour and a body material
// exists. Other cameras draw the sky without a body pass.
bool SkyboxFlowController::WantsBodyPass(const Engine::Camera& camera) const {
    if (!body_ || camera.ClearFlags() != Engine::CameraClearFlags::SolidColor) {
        return false;
    }
    IGameplayServices* services = Services::Instance();
    ICameraService* cameras = services != nullptr ? services->Camera() : nullptr;
    return cameras != nullptr && cameras->Camera() == &camera;
}

void SkyboxFlowController::OnBeginCamera(Engine::RenderContext& context) {
    Engine::Material* copy = copy_.Get();
    if (copy == nullptr) {
        return;
    }
    const Engine::Camera& camera = context.GetCamera();
    const bool body_pass = WantsBodyPass(camera);
    const SkyBodyFrame frame = SkyBodyFrame::For(camera);
    // The copy is shared by all cameras, so both keywords are set before the early return below;
    // otherwise a camera without a body pass would inherit the state of the one rendered before
    // it.
    SetKeyword(*copy, kCachedBodyKeyword, body_pass && frame.perspective && frame.symmetric);
    SetKeyword(*copy, kSingleHemisphereKeyword, frame.perspective && frame.single_hemisphere);
    if (!body_pass) {
        return;
    }
    // WantsBodyPass has already checked that body_ is set.
    Engine::Material& body = *body_.Get();
    SetKeyword(body, kSingleHemisphereKeyword, frame.perspective && frame.single_hemisphere);
    // Must run before the commands are recorded, since it creates the texture they render into.
    ResizeBodyTexture(frame.body_width, frame.body_height);
    body.SetVector(kSkyBodyRay0, Direction(frame.ray0));
    body.SetVector(kSkyBodyRayX, Direction(frame.ray_x));
    body.SetVector(kSkyBodyRayY, Direction(frame.ray_y));
    // The body gets the screen-to-direction rays and the copy gets the inverse mapping, both from
    // the same frame, so the sky looks up the texture with the view it was drawn with.
    copy->SetVector(kSkyBodyRight, Direction(frame.body_right));
    copy->SetVector(kSkyBodyUp, Direction(frame.body_up));
    copy->SetVector(kSkyBodyForward, Direction(frame.body_forward));

    if (!body_commands_) {
        body_commands_.emplace("Sky Body");
    }
    // The buffer is reused, so the previous pass's commands have to be dropped first.
    body_commands_->Clear();
    body_commands_->SetRenderTarget(*body_texture_.Get());
    // Three vertices make a single triangle, drawn without a mesh.
    body_commands_->DrawProcedural(Engine::Matrix4x4::Identity(), body, 0, 3);
    context.ExecuteCommandBuffer(*body_commands_);
}

// Keeps the texture at the requested size and both materials informed of it. The remembered size,
// not the texture's own, decides the early return: after RebuildBodyMaterial has zeroed it, the
// code runs through to the last two writes even if the texture already fits, which gives new
// materials their texel size and texture.
void SkyboxFlowController::ResizeBodyTexture(int width, int height) {
    Engine::RenderTarget* texture = body_texture_.Get();
    if (texture != nullptr && width == body_width_ && height == body_height_) {
        return;
    }
    if (texture == nullptr) {
        texture = &Engine::RenderTarget::Create("Sky Body", width, height);
        texture->SetFilter(Engine::FilterMode::Bilinear);
        texture->SetWrap(Engine::TextureWrapMode::Clamp);
        body_texture_ = texture;
    } else if (texture->Width() != width || texture->Height() != height) {
        texture->Resize(width, height);
    }
    body_width_ = width;
    body_height_ = height;
    // One texel's extent in texture coordinates, for example 1/480 by 1/270 for a 1920 x 1080
    // camera.
    body_.Get()->SetVector(kSkyBodyTexel,
                           {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height), 0, 0});
    copy_.Get()->SetTexture(kSkyBody, texture);
}

void SkyboxFlowController::OnDestroy() {
    Engine::Material* copy = copy_.Get();
    Engine::Renderer* renderer = sky_renderer_.Get();
    // The original goes back only if the renderer still shows the copy, so a material set by other
    // code is kept. This precedes the destruction below, so the renderer is not left with a
    // destroyed material.
    if (renderer != nullptr && copy != nullptr && renderer->SharedMaterial() == copy) {
        renderer->SetSharedMaterial(original_.Get());
    }
    // Only objects created by this controller are destroyed; the original material and the body
    // shader are left alone.
    for (Engine::Object* asset :
         {static_cast<Engine::Object*>(copy), static_cast<Engine::Object*>(body_.Get()),
          static_cast<Engine::Object*>(body_texture_.Get())}) {
        if (asset != nullptr) {
            Engine::Object::Destroy(*asset);
        }
    }
}

}  // namespace Lumivane::Gameplay::Background

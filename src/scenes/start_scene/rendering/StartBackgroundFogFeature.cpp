/*
 * Decides for each camera whether the fog is drawn, and makes the material the first time it is
 * needed. Setup has to run before Record for the same camera, because Record trusts the queued_
 * flag and the settings that Setup left in the pass.
 */
#include "scenes/start_scene/rendering/StartBackgroundFogFeature.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "scenes/start_scene/rendering/StartBackgroundFogShader.h"

namespace Lumivane::Scenes::StartScene::Rendering {

void StartBackgroundFogFeature::Create() {
    shader_ = m_Shader.Get() != nullptr ? m_Shader.Get() : &StartBackgroundFogShader::Get();
    pass_ = std::make_unique<StartBackgroundFogPass>();
}

void StartBackgroundFogFeature::Dispose() {
    if (Engine::Material* material = material_.Get())
        Engine::Object::Destroy(*material);
    material_.Reset();
    pass_.reset();
}

int StartBackgroundFogFeature::ClampDivisor(int divisor) {
    // A divisor of 0 becomes 1 and one of 8 becomes 4.
    return std::clamp(divisor, 1, 4);
}

void StartBackgroundFogFeature::Setup(Engine::RenderContext& context) {
    // Lowered first, so that each early return below keeps Record from drawing on the strength of
    // the previous camera's answer.
    queued_ = false;
    if (pass_ == nullptr || context.GetCamera().RenderType() == Engine::CameraRenderType::Overlay ||
        !StartBackgroundFogPass::FogInEffect(context))
        return;
    Engine::Material* material = material_.Get();
    if (material == nullptr) {
        Engine::Shader* shader = shader_.Get();
        if (shader == nullptr)
            return;
        material = &Engine::Material::Create(shader, "StartBackgroundFog");
        material_ = *material;
    }
    // Handed over for each camera, so a changed stage or divisor takes effect without another
    // Create.
    pass_->Configure(*material, m_RenderPassEvent, ClampDivisor(m_ResolutionDivisor));
    context.RequireDepthTexture();
    context.RequireIntermediateColor();
    queued_ = true;
}

void StartBackgroundFogFeature::Record(Engine::RenderContext& context) {
    if (queued_ && pass_ != nullptr)
        pass_->Record(context);
}

}  // namespace Lumivane::Scenes::StartScene::Rendering

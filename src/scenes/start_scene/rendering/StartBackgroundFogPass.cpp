/*
 * Draws the fog in two blits that share one material. The first writes fog factors into a small
 * temporary texture, and the second reads them back while it mixes fog into a full-size copy of
 * the camera's colour. That copy then becomes the active colour texture. The fog values come from
 * the blended volume stack at the time of recording, while the material and divisor come from the
 * last Configure call.
 */
#include "scenes/start_scene/rendering/StartBackgroundFogPass.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/VolumeManager.h"
#include "scenes/start_scene/rendering/StartBackgroundFogVolume.h"

namespace Lumivane::Scenes::StartScene::Rendering {
namespace {

// The ids are looked up once at static initialisation. The names have to match the uniforms in
// StartBackgroundFogShader's fragment sources.
const int kFogDensityId = Engine::Shader::PropertyToID("_FogDensity");
const int kFogHeightStartId = Engine::Shader::PropertyToID("_FogHeightStart");
const int kFogHeightFalloffId = Engine::Shader::PropertyToID("_FogHeightFalloff");
const int kFogFactorTexelSizeId = Engine::Shader::PropertyToID("_FogFactorTexelSize");
const int kFogDepthTextureId = Engine::Shader::PropertyToID("_FogDepthTexture");
const int kFogDepthScaleId = Engine::Shader::PropertyToID("_FogDepthScale");
const int kFogColorId = Engine::Shader::PropertyToID("_FogColor");
const int kSunShaftDirectionId = Engine::Shader::PropertyToID("_SunShaftDirection");
const int kSunShaftStrengthId = Engine::Shader::PropertyToID("_SunShaftStrength");
const int kSunShaftFalloffId = Engine::Shader::PropertyToID("_SunShaftFalloff");
const int kFogFactorTexId = Engine::Shader::PropertyToID("_FogFactorTex");

// Indices into the pass list that StartBackgroundFogShader::Get creates, so the order there and
// the numbers here must change together.
constexpr int kFactorPass = 0;
constexpr int kCompositePass = 1;

}  // namespace

FactorTextureSize StartBackgroundFogPass::FactorSize(int color_width, int color_height, int divisor) {
    // The division rounds up so that a partial last block still gets a texel: 1921 pixels at
    // divisor 4 give (1921 + 3) / 4 = 481, and 1920 give 480. Raising the divisor to 1 keeps a
    // direct caller from dividing by zero.
    const int d = std::max(divisor, 1);
    return {std::max(1, (color_width + d - 1) / d), std::max(1, (color_height + d - 1) / d)};
}

bool StartBackgroundFogPass::FogInEffect(const Engine::RenderContext& context) {
    const unsigned mask = context.GetCamera().VolumeLayerMask();
    Engine::VolumeManager& volumes = Engine::VolumeManager::Instance();
    // The default density of 0.006 is above zero, so the density test alone would not tell that a
    // volume in the camera's layers asks for fog. The mask test adds that condition.
    return volumes.Stack().GetComponent<StartBackgroundFogVolume>().IsActive() &&
           volumes.IsComponentActiveInMask<StartBackgroundFogVolume>(mask);
}

void StartBackgroundFogPass::Configure(Engine::Material& material, Engine::RenderStage event, int divisor) {
    // Held through a weak handle: once the feature destroys the material, Record finds null and
    // draws nothing.
    material_ = material;
    event_ = event;
    divisor_ = divisor;
}

void StartBackgroundFogPass::Record(Engine::RenderContext& context) {
    Engine::Material* material = material_.Get();
    Engine::RenderTarget* color = context.ActiveColorTexture();
    Engine::RenderTarget* camera_depth = context.CameraDepthTexture();
    Engine::RenderTarget* active_depth = context.ActiveDepthTexture();
    if (!FogInEffect(context) || material == nullptr || color == nullptr || camera_depth == nullptr ||
        active_depth == nullptr)
        return;
    const auto& fog = Engine::VolumeManager::Instance().Stack().GetComponent<StartBackgroundFogVolume>();

    Engine::RenderTarget* fog_depth = camera_depth;
    // The factor pass should sample depth that lines up with the frame being drawn. When the sizes
    // differ, the frame's own depth is copied into a temporary of its size and used instead.
    if (camera_depth->Width() != active_depth->Width() || camera_depth->Height() != active_depth->Height()) {
        fog_depth = &context.GetTemporary("StartBackgroundFogDepth", active_depth->Width(),
                                          active_depth->Height(), Engine::RenderTargetFormat::Depth);
        context.SetPassName("StartBackgroundFogCopyDepth");
        context.CopyDepth(*active_depth, *fog_depth);
    }

    const FactorTextureSize size = FactorSize(color->Width(), color->Height(), divisor_);
    Engine::RenderTarget& factors = context.GetTemporary("StartBackgroundFogFactors", size.width, size.height,
                                                         Engine::RenderTargetFormat::RGBA8);
    material->SetFloat(kFogDensityId, fog.density.Value());
    material->SetFloat(kFogHeightStartId, fog.heightStart.Value());
    material->SetFloat(kFogHeightFalloffId, fog.heightFalloff.Value());
    // The texel size goes in xy and the size in zw: a 1920x1080 picture at divisor 4 gives (1/480,
    // 1/270, 480, 270). The shader places its four depth samples with xy.
    material->SetVector(kFogFactorTexelSizeId,
                        {1.0f / static_cast<float>(size.width), 1.0f / static_cast<float>(size.height),
                         static_cast<float>(size.width), static_cast<float>(size.height)});
    material->SetTexture(kFogDepthTextureId, fog_depth);
    // The engine's textures are never dynamically scaled, so depth reads need no scale.
    material->SetVector(kFogDepthScaleId, {1.0f, 1.0f, 1.0f, 1.0f});
    context.SetPassName("StartBackgroundFogFactors");
    // The colour is only the blit's source here; the factor fragment never samples it.
    context.Blit(color, factors, *material, kFactorPass);

    // A separate target is needed because the composite samples the colour while it writes. It has
    // the same size and format, so it can take the colour's place afterwards.
    Engine::RenderTarget& composite =
        context.GetTemporary("StartBackgroundFogComposite", color->Width(), color->Height(), color->Format());
    const Engine::Vector3 direction = fog.sunShaftDirection.Value();
    material->SetColor(kFogColorId, fog.fogColor.Value());
    material->SetVector(kSunShaftDirectionId, {direction.x, direction.y, direction.z, 0.0f});
    // A direction without length points nowhere, so the shafts are left out rather than drawn as NaN.
    const bool has_direction =
        direction.x * direction.x + direction.y * direction.y + direction.z * direction.z > 0.0f;
    // A strength of 0 makes the fragment skip its whole shaft branch.
    material->SetFloat(kSunShaftStrengthId, has_direction ? fog.sunShaftStrength.Value() : 0.0f);
    material->SetFloat(kSunShaftFalloffId, fog.sunShaftFalloff.Value());
    material->SetTexture(kFogFactorTexId, &factors);
    context.SetPassName("StartBackgroundFogComposite");
    context.Blit(color, composite, *material, kCompositePass);
    // Without this the frame would go on with the picture that has no fog.
    context.SetActiveColorTexture(composite);
}

}  // namespace Lumivane::Scenes::StartScene::Rendering

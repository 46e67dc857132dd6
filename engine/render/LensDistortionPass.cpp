/*
 * Bends a camera's picture by blitting the active colour texture through one material into a
 * temporary of the same size and format, which then becomes the active colour. Setup and Record
 * both decide through Applies, so the request for an intermediate colour and the draw follow the
 * same condition.
 */
#include "engine/render/LensDistortionPass.h"

#include "engine/render/Camera.h"
#include "engine/render/LensDistortion.h"
#include "engine/render/RenderContext.h"
#include "engine/render/VolumeManager.h"

namespace Engine {
namespace {

const int kParamsId = Shader::PropertyToID("_LensDistortionParams");
const int kCenterId = Shader::PropertyToID("_LensDistortionCenter");

}  // namespace

bool LensDistortionPass::Applies(const RenderContext& context) {
    const Camera& camera = context.GetCamera();
    return camera.RenderType() == CameraRenderType::Base && camera.RenderPostProcessing() &&
           VolumeManager::Instance().Stack().GetComponent<LensDistortion>().IsActive();
}

void LensDistortionPass::Setup(RenderContext& context) {
    if (Applies(context))
        context.RequireIntermediateColor();
}

void LensDistortionPass::Record(RenderContext& context) {
    RenderTarget* source = context.ActiveColorTexture();
    // Returning here leaves the active colour as it was, so later passes read the unbent picture.
    if (source == nullptr || !Applies(context))
        return;
    Material* material = material_.Get();
    // An empty handle means first use or a destroyed material; either way a new one is made.
    if (material == nullptr) {
        material = &Material::Create(Shader::Find("Hidden/LensDistortion"), "Lens Distortion");
        material_ = *material;
    }
    const LensDistortion& lens = VolumeManager::Instance().Stack().GetComponent<LensDistortion>();
    // The fourth component is the reciprocal of the scale: a scale of 2 is passed as 0.5.
    material->SetVector(kParamsId, {lens.intensity.Value(), lens.xMultiplier.Value(),
                                    lens.yMultiplier.Value(), 1.0f / lens.scale.Value()});
    material->SetVector(kCenterId, {lens.center.Value().x, lens.center.Value().y, 0.0f, 0.0f});
    // The blit needs a second texture because a draw can't reliably sample the target it writes.
    RenderTarget& destination =
        context.GetTemporary("Lens Distortion", source->Width(), source->Height(), source->Format());
    context.SetPassName("LensDistortion");
    context.Blit(source, destination, *material, 0);
    context.SetActiveColorTexture(destination);
}

}  // namespace Engine

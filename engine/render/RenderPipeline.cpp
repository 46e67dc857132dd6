/*
 * Drives one shared context through each camera's frame. BeginCamera and Record each restart that
 * context, so texture requests made in one do not carry over to the other. Record lets the lens
 * distortion and the features ask for textures, walks the stages and ends with the copy to the
 * camera's target.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/VolumeManager.h"

namespace Engine {

RenderPipeline& RenderPipeline::Default() {
    static RenderPipeline pipeline;
    return pipeline;
}

void RenderPipeline::AddFeature(std::unique_ptr<RenderFeature> feature) {
    features_.push_back(std::move(feature));
}

void RenderPipeline::BeginCamera(const Camera& camera, std::vector<DrawCommand>& draws) {
    context_.Begin(camera, draws);
    context_.SetPassName("BeginCameraRendering");
    BeginCameraRendering.Raise(context_);
}

void RenderPipeline::Record(const Camera& camera, std::vector<DrawCommand>& draws) {
    // Static, so the tag's id is looked up once and not for every camera.
    static const int kDefaultTag = Shader::PropertyToID(ShaderPass::kDefaultTag);
    context_.Begin(camera, draws);
    VolumeManager::Instance().Update(VolumeManager::Instance().Stack(), camera.VolumeLayerMask());
    lens_distortion_.Setup(context_);
    for (const std::unique_ptr<RenderFeature>& feature : features_)
        feature->Setup(context_);
    // Reads the requests made by the Setup calls above; one made later would get no texture this
    // frame.
    context_.BeginStages();
    for (RenderStage stage : kRenderStages) {
        context_.SetPassName(RenderStageName(stage));
        // Comes before this stage's features record, so they can already sample the opaque depth.
        if (stage == RenderStage::AfterSkybox)
            context_.CopyCameraDepth();
        if (stage == RenderStage::PostProcessing)
            lens_distortion_.Record(context_);
        if (stage == RenderStage::Opaques)
            context_.DrawRenderers(kDefaultTag, RendererFilter::Opaque(), SortCriteria::CommonOpaque);
        else if (stage == RenderStage::Transparents)
            context_.DrawRenderers(kDefaultTag, RendererFilter::Transparent(),
                                   SortCriteria::CommonTransparent);
        for (const std::unique_ptr<RenderFeature>& feature : features_)
            if (feature->Stage() == stage) {
                // Set again for each feature, as the one before may have changed the name.
                context_.SetPassName(RenderStageName(stage));
                feature->Record(context_);
            }
    }
    context_.EndStages();
}

}  // namespace Engine

#include "engine/ui/UIRenderFeature.h"

#include <memory>

#include "engine/base/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {

// The frame whose canvases were last updated, shared by both features.
std::int64_t& UpdatedFrame() {
    static std::int64_t frame = -1;
    return frame;
}

// Maps pixels of a width × height target (origin bottom-left) to clip space.
Matrix4x4 PixelsToClip(float width, float height) {
    Matrix4x4 matrix = Matrix4x4::Identity();
    matrix(0, 0) = 2.0f / width;
    matrix(1, 1) = 2.0f / height;
    matrix(2, 2) = -1.0f;
    matrix(0, 3) = -1.0f;
    matrix(1, 3) = -1.0f;
    return matrix;
}

// Overlays go with the last camera that draws to the screen, so they cover everything.
const Camera* OverlayCamera() {
    const Camera* last = nullptr;
    for (const Camera* camera : Camera::AllCameras())
        if (camera->TargetTexture() == nullptr)
            last = camera;
    return last;
}

}  // namespace

void UIRenderFeature::AddTo(RenderPipeline& pipeline) {
    // A new pipeline may come with a new application whose frames count from 0 again.
    UpdatedFrame() = -1;
    pipeline.AddFeature(std::make_unique<UIRenderFeature>(RenderMode::ScreenSpaceCamera));
    pipeline.AddFeature(std::make_unique<UIRenderFeature>(RenderMode::ScreenSpaceOverlay));
}

void UIRenderFeature::Record(RenderContext& context) {
    const Camera& camera = context.GetCamera();
    if (UpdatedFrame() != Time::FrameCount()) {
        UpdatedFrame() = Time::FrameCount();
        Canvas::UpdateCanvases({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    }
    const bool overlay_camera = mode_ == RenderMode::ScreenSpaceOverlay && OverlayCamera() == &camera;
    const Rect pixels = camera.PixelRect();
    const Matrix4x4 to_clip = PixelsToClip(pixels.width, pixels.height);
    context.SetPassName("UI");
    for (Canvas* canvas : Canvas::RootCanvases()) {
        const bool in_camera =
            canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera && canvas->WorldCamera() != nullptr;
        const bool draws_here =
            in_camera ? mode_ == RenderMode::ScreenSpaceCamera && canvas->WorldCamera() == &camera
                      : overlay_camera;
        if (!draws_here)
            continue;
        CanvasBatcher& batcher = canvas->Batcher();
        batcher.Build(*canvas);
        Mesh* mesh = batcher.GetMesh();
        for (std::size_t i = 0; i < batcher.Batches().size(); ++i)
            context.DrawMesh(*mesh, static_cast<int>(i), *batcher.Batches()[i].material, 0, to_clip);
    }
}

}  // namespace Engine

#pragma once

// The fixed stages of a camera's frame, in drawing order. Each value is the event number that
// render features are placed by (a feature set to 500 draws after the transparent objects).
// The built-in Opaques and Transparents stages draw the default-tagged passes of all renderers;
// the built-in PostProcessing stage draws the volume stack's effects over the camera's picture.
// A plain value type. Any thread.

#include <array>

namespace Engine {

enum class RenderStage : int {
    BeforeRendering = 0,
    Opaques = 250,
    // After the opaque objects and the sky (which draws among them), before the transparent ones.
    AfterSkybox = 400,
    Transparents = 450,
    AfterTransparents = 500,
    PostProcessing = 550,
    AfterRendering = 1000,
};

inline constexpr std::array<RenderStage, 7> kRenderStages = {
    RenderStage::BeforeRendering, RenderStage::Opaques,           RenderStage::AfterSkybox,
    RenderStage::Transparents,    RenderStage::AfterTransparents, RenderStage::PostProcessing,
    RenderStage::AfterRendering};

constexpr const char* RenderStageName(RenderStage stage) {
    switch (stage) {
        case RenderStage::BeforeRendering:
            return "BeforeRendering";
        case RenderStage::Opaques:
            return "DrawOpaqueObjects";
        case RenderStage::AfterSkybox:
            return "AfterRenderingSkybox";
        case RenderStage::Transparents:
            return "DrawTransparentObjects";
        case RenderStage::AfterTransparents:
            return "AfterRenderingTransparents";
        case RenderStage::PostProcessing:
            return "PostProcessing";
        case RenderStage::AfterRendering:
            return "AfterRendering";
    }
    return "";
}

}  // namespace Engine

#pragma once

// Which renderers a renderer list takes (render-queue range, inclusive, and layer mask) and how
// it orders them. Transparent order: sorting layer, sorting order, render queue, then back to
// front by the camera's sort distance. Opaque order: render queue, then front to back.
// Ties keep the renderers' enabling order. A plain value type. Any thread.

namespace Engine {

enum class SortCriteria {
    CommonOpaque,
    CommonTransparent,
};

struct RendererFilter {
    int queue_min = 0;
    int queue_max = 5000;
    unsigned layer_mask = ~0u;

    static constexpr RendererFilter Opaque(unsigned layer_mask = ~0u) { return {0, 2500, layer_mask}; }
    static constexpr RendererFilter Transparent(unsigned layer_mask = ~0u) {
        return {2501, 5000, layer_mask};
    }
};

}  // namespace Engine

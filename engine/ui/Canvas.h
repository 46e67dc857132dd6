#pragma once

// The root of a UI tree: how it is drawn (over everything, or within a camera's frame), its
// order among canvases, and its scale on the screen (from a CanvasScaler on the same object).
// Its RectTransform covers the screen (or its camera's pixels): positions in the tree's world
// space are pixels, origin bottom-left, y up. UpdateCanvases, called once per frame before drawing (and by
// tests), fits each root canvas to the screen, writes the layout and collects what is drawn, in order: depth
// first, later siblings over earlier ones. A canvas under another canvas is part of it. Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/RectMask.h"

namespace Engine {

class Graphic;
class RectTransform;

enum class RenderMode {
    // Drawn after every camera, over the whole frame.
    ScreenSpaceOverlay,
    // Drawn at the end of its camera's transparent stage, under later overlays.
    ScreenSpaceCamera,
};

// One graphic as the canvas draws it: its combined canvas-group alpha and its clip.
struct CanvasDrawEntry {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    ClipRect clip;
};

class Canvas final : public Component {
  public:
    // A new root object drawn over everything, scaled from a 1920x1080 reference and taking
    // pointer hits; it is 1920x1080 until its first update sizes it to the screen.
    static Canvas& CreateOverlay(std::string_view name, int sorting_order = 0);

    RenderMode GetRenderMode() const { return render_mode_; }
    void SetRenderMode(RenderMode mode) { render_mode_ = mode; }
    // Higher orders draw later (on top) and are hit first.
    int SortingOrder() const { return sorting_order_; }
    // The camera a ScreenSpaceCamera canvas draws in (and is sized to); without one it draws as
    // an overlay.
    Camera* WorldCamera() const { return world_camera_.Get(); }
    void SetWorldCamera(Camera* camera) { world_camera_ = camera; }
    void SetSortingOrder(int order) { sorting_order_ = order; }
    float ScaleFactor() const { return scale_factor_; }
    bool IsRootCanvas() const;
    // Throws InvalidOperationException when the object has no RectTransform.
    RectTransform& GetRectTransform() const;

    // The enabled root canvases in drawing order (sorting order, then the order they were
    // enabled in).
    static const std::vector<Canvas*>& RootCanvases();
    // Fits, lays out and collects every root canvas for a screen of screen_size pixels.
    static void UpdateCanvases(Vector2 screen_size);

    // What UpdateCanvases collected, valid until the tree next changes; read it in the same frame.
    const std::vector<CanvasDrawEntry>& DrawList() const { return draw_list_; }
    CanvasBatcher& Batcher() { return batcher_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { batcher_.Release(); }

  private:
    void Update(Vector2 screen_size);
    void Collect(Transform& transform, float alpha);

    RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
    int sorting_order_ = 0;
    float scale_factor_ = 1.0f;
    std::vector<CanvasDrawEntry> draw_list_;
    WeakHandle<Camera> world_camera_;
    CanvasBatcher batcher_;
};

}  // namespace Engine

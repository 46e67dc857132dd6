#pragma once

// A view of the scene: orthographic (half height in world units) or perspective (vertical field
// of view in degrees), placed by its object's transform, drawn into a normalised viewport rect of
// the screen or of a render target after clearing to its background colour. Conversions follow
// one convention: screen points are pixels from the bottom-left corner of the target with z the
// distance in world units in front of the camera; viewport points are the same normalised to the
// camera's rect. Camera space is right-handed with the camera looking down -z, as GL expects.
// Enabled cameras draw in ascending depth order. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TransparencySortMode.h"

namespace Engine {

enum class CameraClearFlags {
    SolidColor,
    // Only depth and stencil are cleared (a camera drawn over another).
    Depth,
    Nothing,
};

// Overlay cameras draw over a base camera's picture and take no game passes of their own.
enum class CameraRenderType {
    Base,
    Overlay,
};

class Camera final : public Component {
  public:
    // The enabled camera marked main with the lowest depth, or null.
    static Camera* Main();
    // Enabled cameras in ascending depth (ties in enabling order).
    static const std::vector<Camera*>& AllCameras();

    CameraRenderType RenderType() const { return render_type_; }
    void SetRenderType(CameraRenderType type) { render_type_ = type; }
    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float OrthographicSize() const { return orthographic_size_; }
    void SetOrthographicSize(float size) { orthographic_size_ = size; }
    // Vertical, in degrees.
    float FieldOfView() const { return field_of_view_; }
    void SetFieldOfView(float degrees) { field_of_view_ = degrees; }
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    void SetClipPlanes(float near_plane, float far_plane) { near_ = near_plane, far_ = far_plane; }
    float Depth() const { return depth_; }
    void SetDepth(float depth);
    // Normalised to the target.
    const Rect& ViewportRect() const { return rect_; }
    void SetViewportRect(const Rect& rect) { rect_ = rect; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    CameraClearFlags ClearFlags() const { return clear_flags_; }
    void SetClearFlags(CameraClearFlags flags) { clear_flags_ = flags; }
    // Layers drawn: bit n for layer n.
    unsigned CullingMask() const { return culling_mask_; }
    void SetCullingMask(unsigned mask) { culling_mask_ = mask; }
    // Layers whose post-processing volumes apply to this camera: bit n for layer n.
    unsigned VolumeLayerMask() const { return volume_layer_mask_; }
    void SetVolumeLayerMask(unsigned mask) { volume_layer_mask_ = mask; }
    // Whether the post-processing stack (lens distortion) draws over this camera's picture.
    bool RenderPostProcessing() const { return render_post_processing_; }
    void SetRenderPostProcessing(bool on) { render_post_processing_ = on; }
    RenderTarget* TargetTexture() const { return target_.Get(); }
    void SetTargetTexture(RenderTarget* target) { target_ = target; }
    TransparencySortMode SortMode() const { return sort_mode_; }
    void SetSortMode(TransparencySortMode mode) { sort_mode_ = mode; }
    // The mode in effect once Default is resolved through GraphicsSettings and the projection.
    TransparencySortMode EffectiveSortMode() const;
    Vector3 EffectiveSortAxis() const;
    // The back-to-front key of a world point: larger is farther.
    float SortDistance(Vector3 world_point) const;

    // The target's size in pixels (the render target's, else the screen's).
    int TargetWidth() const;
    int TargetHeight() const;
    // The viewport rect in pixels of the target.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point (z ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<Camera*>& Enabled();
    static void SortCameras();

    CameraRenderType render_type_ = CameraRenderType::Base;
    bool main_ = false;
    bool orthographic_ = false;
    float orthographic_size_ = 5.0f;
    float field_of_view_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    Color background_{0.19f, 0.3f, 0.47f, 0.0f};
    CameraClearFlags clear_flags_ = CameraClearFlags::SolidColor;
    unsigned culling_mask_ = ~0u;
    unsigned volume_layer_mask_ = 1u;
    bool render_post_processing_ = false;
    WeakHandle<RenderTarget> target_;
    TransparencySortMode sort_mode_ = TransparencySortMode::Default;
};

}  // namespace Engine

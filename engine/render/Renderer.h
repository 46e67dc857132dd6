#pragma once

// The base of components that draw: the materials (one per submesh of the mesh they draw), the
// sorting layer and order, a per-renderer user value that shaders read, and the registry of
// enabled renderers that the pipeline collects draws from. The pipeline calls
// PrepareForDraw before it reads DrawMesh for a list that one of the materials is drawn in, so
// derived renderers can refresh generated geometry.
// Main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Renderer : public Component {
  public:
    // Active and enabled renderers, in enabling order.
    static const std::vector<Renderer*>& AllEnabled();

    Material* SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].Get(); }
    void SetSharedMaterial(Material* material);
    int MaterialCount() const { return static_cast<int>(materials_.size()); }
    Material* GetMaterial(int index) const { return materials_[index].Get(); }
    void SetSharedMaterials(std::span<Material* const> materials);

    int SortingLayerValue() const { return sorting_layer_value_; }
    void SetSortingLayerValue(int value) { sorting_layer_value_ = value; }
    int SortingOrder() const { return sorting_order_; }
    void SetSortingOrder(int order) { sorting_order_ = order; }
    // Read by shaders as _RendererUserValue.
    std::uint32_t ShaderUserValue() const { return user_value_; }
    void SetShaderUserValue(std::uint32_t value) { user_value_ = value; }

    // Refreshes generated geometry; the default has none.
    virtual void PrepareForDraw() {}
    // The mesh to draw, or null when there is nothing to draw.
    virtual Mesh* DrawMesh() const = 0;
    // A texture that replaces the materials' main texture for this renderer (a sprite's), or null.
    virtual Texture* MainTextureOverride() const { return nullptr; }
    // The world-space bounds of what it draws (zero size when there is no mesh).
    Bounds WorldBounds() const;

  protected:
    Renderer() = default;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static std::vector<Renderer*>& Enabled();

    std::vector<WeakHandle<Material>> materials_;
    int sorting_layer_value_ = 0;
    int sorting_order_ = 0;
    std::uint32_t user_value_ = 0;
};

}  // namespace Engine

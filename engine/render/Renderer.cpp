/*
 * Keeps the list of enabled renderers in step with the component callbacks and derives world
 * bounds from whatever mesh DrawMesh returns. The list holds raw pointers, so a derived class that
 * overrides OnEnable or OnDisable has to call these versions too.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

std::vector<Renderer*>& Renderer::Enabled() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

const std::vector<Renderer*>& Renderer::AllEnabled() {
    return Enabled();
}

void Renderer::OnEnable() {
    Enabled().push_back(this);
}

void Renderer::OnDisable() {
    std::vector<Renderer*>& renderers = Enabled();
    // Erasing by shifting keeps the others in enabling order, which sorting uses to break ties.
    renderers.erase(std::remove(renderers.begin(), renderers.end(), this), renderers.end());
}

void Renderer::SetSharedMaterial(Material* material) {
    materials_.assign(1, WeakHandle<Material>(material));
}

void Renderer::SetSharedMaterials(std::span<Material* const> materials) {
    materials_.clear();
    for (Material* material : materials)
        materials_.emplace_back(material);
}

Bounds Renderer::WorldBounds() const {
    const Mesh* mesh = DrawMesh();
    const Matrix4x4 to_world = GetTransform().LocalToWorldMatrix();
    if (mesh == nullptr)
        return Bounds(to_world.MultiplyPoint3x4(Vector3::Zero()), Vector3::Zero());
    const Bounds& local = mesh->GetBounds();
    // The box of the transformed box: each world extent sums the absolute axis contributions.
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        // The absolute values stop rotated axes from cancelling out. Turned 90 degrees about z,
        // local extents (2, 1, 0) give 0 * 2 + 1 * 1 = 1 for x and 1 * 2 + 0 * 1 = 2 for y.
        const float e = std::fabs(to_world(row, 0)) * local.extents.x +
                        std::fabs(to_world(row, 1)) * local.extents.y +
                        std::fabs(to_world(row, 2)) * local.extents.z;
        (row == 0 ? extents.x : row == 1 ? extents.y : extents.z) = e;
    }
    Bounds world;
    world.center = to_world.MultiplyPoint3x4(local.center);
    world.extents = extents;
    return world;
}

}  // namespace Engine

#include "engine/particles/ParticleSystemRenderer.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Engine {

void ParticleSystemRenderer::PrepareForDraw() {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    vertices_.clear();
    indices_.clear();
    if (system != nullptr) {
        const int tiles_x = system->TilesX();
        const int tiles_y = system->TilesY();
        const float tile_width = 1.0f / static_cast<float>(tiles_x);
        const float tile_height = 1.0f / static_cast<float>(tiles_y);
        for (const Particle& particle : system->Particles()) {
            const int column = particle.tile % tiles_x;
            const int row = particle.tile / tiles_x;
            float u0 = static_cast<float>(column) * tile_width;
            float u1 = u0 + tile_width;
            if (flip_x_)
                std::swap(u0, u1);
            const float v1 = 1.0f - static_cast<float>(row) * tile_height;
            const float v0 = v1 - tile_height;
            const float half = particle.size * 0.5f;
            const Vector3 c = particle.position;
            const Color32 color = Color32::FromColor(particle.color);
            const auto first = static_cast<std::uint32_t>(vertices_.size());
            vertices_.push_back({{c.x - half, c.y - half, c.z}, color, {u0, v0}});
            vertices_.push_back({{c.x + half, c.y - half, c.z}, color, {u1, v0}});
            vertices_.push_back({{c.x - half, c.y + half, c.z}, color, {u0, v1}});
            vertices_.push_back({{c.x + half, c.y + half, c.z}, color, {u1, v1}});
            for (std::uint32_t index : {0u, 2u, 1u, 1u, 2u, 3u})
                indices_.push_back(first + index);
        }
    }
    Mesh* mesh = &GetMesh();
    mesh->SetVertexBufferParams(static_cast<int>(vertices_.size()), SpriteVertex::Layout());
    mesh->SetVertexBufferData(std::span<const SpriteVertex>(vertices_), 0, 0,
                              static_cast<int>(vertices_.size()));
    mesh->SetIndexBufferParams(static_cast<int>(indices_.size()));
    mesh->SetIndexBufferData(indices_, 0, 0, static_cast<int>(indices_.size()));
    mesh->SetSubMeshCount(1);
    mesh->SetSubMesh(0, {0, static_cast<int>(indices_.size())});
    mesh->RecalculateBounds();
}

Mesh& ParticleSystemRenderer::GetMesh() {
    if (Mesh* mesh = mesh_.Get())
        return *mesh;
    Mesh& mesh = Mesh::Create(GetGameObject().Name() + " Particles");
    mesh.MarkDynamic();
    mesh_ = &mesh;
    return mesh;
}

void ParticleSystemRenderer::Start() {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr)
        return;
    // Pooled effects start before the play; sizing everything for a full system now keeps their
    // first bursts in the play from growing buffers.
    const auto quads = static_cast<std::size_t>(system->MaxParticles());
    vertices_.reserve(quads * 4);
    indices_.reserve(quads * 6);
    Mesh& mesh = GetMesh();
    mesh.SetVertexBufferParams(static_cast<int>(quads * 4), SpriteVertex::Layout());
    mesh.SetIndexBufferParams(static_cast<int>(quads * 6));
    mesh.SetVertexBufferParams(0, SpriteVertex::Layout());
    mesh.SetIndexBufferParams(0);
}

Mesh* ParticleSystemRenderer::DrawMesh() const {
    Mesh* mesh = mesh_.Get();
    return mesh != nullptr && mesh->IndexCount() > 0 ? mesh : nullptr;
}

void ParticleSystemRenderer::OnDestroy() {
    if (Mesh* mesh = mesh_.Get())
        Object::Destroy(*mesh);
}

}  // namespace Engine

/*
 * Turns the living particles into one mesh of quads, four vertices and six indices each. Start
 * creates the mesh and sizes it for a full system, PrepareForDraw rewrites it from the system's
 * current particles, and DrawMesh then offers it only when it holds something to draw. The mesh
 * and the particle system are both held weakly and looked up again through GetMesh and System, so
 * either may vanish between frames.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <span>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/particles/ParticleSystem.h"

namespace Engine {

void ParticleSystemRenderer::PrepareForDraw() {
    const ParticleSystem* system = System();
    const std::span<const Particle> particles =
        system != nullptr ? system->Particles() : std::span<const Particle>{};
    // When the last particle dies, the old indices are still in the mesh, so one more pass runs to
    // empty it; later idle frames return early.
    const auto quads = static_cast<int>(particles.size());
    Mesh& mesh = GetMesh();
    // Most pooled effects are idle: an empty mesh already shows an empty system.
    if (quads == 0 && mesh.IndexCount() == 0)
        return;
    // The quads are written straight into the mesh's storage, sized at start for the whole system.
    mesh.SetVertexBufferParams(quads * 4, SpriteVertex::Layout());
    mesh.SetIndexBufferParams(quads * 6);
    SpriteVertex* vertex = mesh.VertexStorage<SpriteVertex>().data();
    std::uint32_t* index = mesh.IndexStorage().data();
    Vector3 low;
    Vector3 high;
    if (system != nullptr) {
        const int tiles_x = system->TilesX();
        const int tiles_y = system->TilesY();
        const float tile_width = 1.0f / static_cast<float>(tiles_x);
        const float tile_height = 1.0f / static_cast<float>(tiles_y);
        std::uint32_t first = 0;
        for (const Particle& particle : particles) {
            // In a sheet 4 across and 2 down, tile 5 is column 1, row 1: u runs from 0.25 to 0.5
            // and v from 0 to 0.5.
            const int column = particle.tile % tiles_x;
            const int row = particle.tile / tiles_x;
            float u0 = static_cast<float>(column) * tile_width;
            float u1 = u0 + tile_width;
            if (flip_x_)
                std::swap(u0, u1);
            // Rows count from the top while v grows upwards, so a tile's top edge is measured down
            // from 1.
            const float v1 = 1.0f - static_cast<float>(row) * tile_height;
            const float v0 = v1 - tile_height;
            const float half = particle.size * 0.5f;
            const Vector3 c = particle.position;
            const Color32 color = Color32::FromColor(particle.color);
            const Vector3 corner_low{c.x - half, c.y - half, c.z};
            const Vector3 corner_high{c.x + half, c.y + half, c.z};
            *vertex++ = {corner_low, color, {u0, v0}};
            *vertex++ = {{corner_high.x, corner_low.y, c.z}, color, {u1, v0}};
            *vertex++ = {{corner_low.x, corner_high.y, c.z}, color, {u0, v1}};
            *vertex++ = {corner_high, color, {u1, v1}};
            // Two triangles share the diagonal between corners 1 and 2. The second quad starts at
            // vertex 4 and gives 4, 6, 5, 5, 6, 7.
            for (std::uint32_t corner : {0u, 2u, 1u, 1u, 2u, 3u})
                *index++ = first + corner;
            // Both corners on each side, as a negative size swaps them.
            const Vector3 quad_low = Vector3::Min(corner_low, corner_high);
            const Vector3 quad_high = Vector3::Max(corner_low, corner_high);
            // The first quad sets the bounds outright; merging it with the initial low and high
            // would pull in a point that belongs to no particle.
            low = first == 0 ? quad_low : Vector3::Min(low, quad_low);
            high = first == 0 ? quad_high : Vector3::Max(high, quad_high);
            first += 4;
        }
    }
    mesh.MarkVerticesWritten(0, quads * 4);
    mesh.MarkIndicesWritten(0, quads * 6);
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, quads * 6});
    mesh.SetBounds(quads > 0 ? Bounds::FromMinMax(low, high) : Bounds{});
}

// Creates the mesh on first use, or again if the earlier one was destroyed. It is marked dynamic
// because its content changes from draw to draw.
Mesh& ParticleSystemRenderer::GetMesh() {
    if (Mesh* mesh = mesh_.Get())
        return *mesh;
    Mesh& mesh = Mesh::Create(GetGameObject().Name() + " Particles");
    mesh.MarkDynamic();
    mesh_ = &mesh;
    return mesh;
}

const ParticleSystem* ParticleSystemRenderer::System() {
    if (const ParticleSystem* system = system_.Get())
        return system;
    // A failed lookup is not remembered, so a particle system added to the object later is still
    // found.
    ParticleSystem* system = GetComponent<ParticleSystem>();
    system_ = system;
    return system;
}

void ParticleSystemRenderer::Start() {
    const ParticleSystem* system = System();
    if (system == nullptr)
        return;
    // Pooled effects start before the play; sizing everything for a full system now keeps their
    // first bursts in the play from growing buffers (the submesh list too).
    const auto quads = static_cast<std::size_t>(system->MaxParticles());
    Mesh& mesh = GetMesh();
    mesh.SetVertexBufferParams(static_cast<int>(quads * 4), SpriteVertex::Layout());
    mesh.SetIndexBufferParams(static_cast<int>(quads * 6));
    // Back to no quads, so DrawMesh returns null until particles are written.
    mesh.SetVertexBufferParams(0, SpriteVertex::Layout());
    mesh.SetIndexBufferParams(0);
    mesh.SetSubMeshCount(1);
}

// Null when there is no mesh yet or it has no indices.
Mesh* ParticleSystemRenderer::DrawMesh() const {
    Mesh* mesh = mesh_.Get();
    return mesh != nullptr && mesh->IndexCount() > 0 ? mesh : nullptr;
}

// The weak handle does not own the mesh, so it has to be destroyed explicitly with the renderer.
void ParticleSystemRenderer::OnDestroy() {
    if (Mesh* mesh = mesh_.Get())
        Object::Destroy(*mesh);
}

}  // namespace Engine

/*
 * Flattens a canvas's draw list into one vertex and one index array, then uploads them as a single
 * mesh with one submesh per batch. Build walks the list in drawing order, bakes transform, alpha
 * and clip into each vertex, and extends the last batch or opens a new one. The batches and the
 * submeshes share indices, so batch i is drawn with submesh i. The mesh is held weakly and stays
 * until Release destroys it.
 */
#include "engine/ui/CanvasBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Describes CanvasBatcher::Vertex to the mesh: same fields, same order, with clip and softness
// sent as the second and third texture coordinates. A change to the struct has to be made here as
// well, or the attributes would be read from the wrong bytes.
const VertexLayout& Layout() {
    static const VertexLayout layout{
        {VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
        {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4},
        {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2},
        {VertexAttribute::TexCoord1, VertexAttributeFormat::Float32, 4},
        {VertexAttribute::TexCoord2, VertexAttributeFormat::Float32, 2},
    };
    return layout;
}

// Unclipped graphics get a box far outside any screen.
constexpr float kNoClip = 1e7f;

}  // namespace

void CanvasBatcher::Release() {
    if (Mesh* mesh = mesh_.Get())
        Object::Destroy(*mesh);
}

void CanvasBatcher::Build(const Canvas& canvas) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    for (const CanvasDrawEntry& entry : canvas.DrawList()) {
        Graphic& graphic = *entry.graphic;
        // Geometry first: laying out text may add glyphs, which the material's texture must hold.
        const VertexHelper& geometry = graphic.GetMesh();
        Material* material = graphic.GetMaterialForRendering();
        // Skipped before any vertex is added, so a graphic that draws nothing neither opens a
        // batch nor splits a run of equal materials.
        if (material == nullptr || geometry.Indices().empty())
            continue;
        const Matrix4x4 to_screen = graphic.GetTransform().LocalToWorldMatrix();
        const Vector4 clip = entry.clip.enabled ? Vector4(entry.clip.rect.XMin(), entry.clip.rect.YMin(),
                                                          entry.clip.rect.XMax(), entry.clip.rect.YMax())
                                                : Vector4(-kNoClip, -kNoClip, kNoClip, kNoClip);
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        for (const UIVertex& vertex : geometry.Vertices()) {
            Color32 color = vertex.color;
            // Adding 0.5 rounds to nearest instead of truncating: 255 at alpha 0.5 gives 127.5 +
            // 0.5, so 128. Group alphas lie in [0, 1], so the result stays within a byte.
            color.a = static_cast<std::uint8_t>(static_cast<float>(color.a) * entry.alpha + 0.5f);
            vertices_.push_back({to_screen.MultiplyPoint3x4(vertex.position), color, vertex.uv, clip,
                                 entry.clip.enabled ? entry.clip.softness : Vector2::Zero()});
        }
        // Only the last batch is compared, because merging with an earlier one would change the
        // drawing order: materials A, B, A make three batches.
        if (batches_.empty() || batches_.back().material != material)
            batches_.push_back({material, static_cast<int>(indices_.size()), 0});
        for (std::uint32_t index : geometry.Indices())
            indices_.push_back(first + index);
        batches_.back().index_count += static_cast<int>(geometry.Indices().size());
    }

    Mesh* mesh = mesh_.Get();
    // Created on the first build, and again if the previous mesh has been destroyed. Later builds
    // refill the same mesh.
    if (mesh == nullptr) {
        mesh = &Mesh::Create(canvas.GetGameObject().Name() + " UI");
        mesh->MarkDynamic();
        mesh_ = mesh;
    }
    mesh->SetVertexBufferParams(static_cast<int>(vertices_.size()), Layout());
    mesh->SetVertexBufferData(std::span<const Vertex>(vertices_), 0, 0, static_cast<int>(vertices_.size()));
    mesh->SetIndexBufferParams(static_cast<int>(indices_.size()));
    mesh->SetIndexBufferData(indices_, 0, 0, static_cast<int>(indices_.size()));
    mesh->SetSubMeshCount(static_cast<int>(batches_.size()));
    for (std::size_t i = 0; i < batches_.size(); ++i)
        mesh->SetSubMesh(static_cast<int>(i), {batches_[i].index_start, batches_[i].index_count});
}

}  // namespace Engine

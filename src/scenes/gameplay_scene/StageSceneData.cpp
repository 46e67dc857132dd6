#include "scenes/gameplay_scene/StageSceneData.h"

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

struct StageVertex {
    Engine::Vector3 position;
    Engine::Color32 color;
};

// Lanes are 3 units wide around their centres; the stage spans the outer edges of lanes 0 and 3.
constexpr float kLaneHalfWidth = 1.5f;
constexpr float kJudgeLineHalfDepth = 0.06f;
constexpr float kEdgeHalfWidth = 0.035f;
// Lane edges fade out well before the far end of the note window.
constexpr float kEdgeLength = 60.0f;
// Just below the note plane, so notes lying on it draw over the stage.
constexpr float kHeight = -0.01f;

struct StageAssets {
    Engine::WeakHandle<Engine::Material> material;
    Engine::WeakHandle<Engine::Mesh> mesh;
};

StageAssets& Assets() {
    static StageAssets assets;
    return assets;
}

void AddQuad(std::vector<StageVertex>& vertices,
             std::vector<std::uint32_t>& indices,
             float x0,
             float x1,
             float z0,
             float z1,
             Engine::Color32 near_color,
             Engine::Color32 far_color) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{x0, kHeight, z0}, near_color});
    vertices.push_back({{x1, kHeight, z0}, near_color});
    vertices.push_back({{x1, kHeight, z1}, far_color});
    vertices.push_back({{x0, kHeight, z1}, far_color});
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(first + corner);
}

Engine::Mesh& StageMesh() {
    std::vector<StageVertex> vertices;
    std::vector<std::uint32_t> indices;
    const float left = Gameplay::Runtime::LaneGeometry::kLaneX[0] - kLaneHalfWidth;
    const float right = Gameplay::Runtime::LaneGeometry::kLaneX[3] + kLaneHalfWidth;
    const Engine::Color32 edge_near{170, 200, 255, 90};
    const Engine::Color32 edge_far{170, 200, 255, 0};
    for (int edge = 0; edge <= Gameplay::Runtime::LaneGeometry::kLaneCount; ++edge) {
        const float x = edge == 0 ? left : Gameplay::Runtime::LaneGeometry::kLaneX[edge - 1] + kLaneHalfWidth;
        AddQuad(vertices, indices, x - kEdgeHalfWidth, x + kEdgeHalfWidth, 0.0f, kEdgeLength, edge_near,
                edge_far);
    }
    const Engine::Color32 judge_line{235, 245, 255, 230};
    AddQuad(vertices, indices, left, right, -kJudgeLineHalfDepth, kJudgeLineHalfDepth, judge_line,
            judge_line);

    Engine::Mesh& mesh = Engine::Mesh::Create("Lane Stage");
    const Engine::VertexLayout layout{
        {Engine::VertexAttribute::Position, Engine::VertexAttributeFormat::Float32, 3},
        {Engine::VertexAttribute::Color, Engine::VertexAttributeFormat::UNorm8, 4}};
    const int vertex_count = static_cast<int>(vertices.size());
    const int index_count = static_cast<int>(indices.size());
    mesh.SetVertexBufferParams(vertex_count, layout);
    mesh.SetVertexBufferData(std::span<const StageVertex>(vertices), 0, 0, vertex_count);
    mesh.SetIndexBufferParams(index_count);
    mesh.SetIndexBufferData(indices, 0, 0, index_count);
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, index_count});
    return mesh;
}

void MakeAssets() {
    StageAssets& assets = Assets();
    if (assets.material.Get() == nullptr) {
        // Vertex colours through the engine's sprite shader (a white texture stands in for none).
        Engine::Material& material =
            Engine::Material::Create(Engine::Shader::Find("Sprites/Default"), "Lane Stage");
        // Before every transparent of the scene: the stage lies under the notes.
        material.SetRenderQueue(Engine::Shader::kTransparentQueue - 10);
        assets.material = material;
    }
    if (assets.mesh.Get() == nullptr)
        assets.mesh = StageMesh();
}

}  // namespace

void StageSceneData::Populate(Engine::Transform& notes_root) {
    MakeAssets();
    Engine::GameObject& stage = Engine::GameObject::Create("Lane Stage", &notes_root);
    stage.AddComponent<Engine::MeshFilter>().SetSharedMesh(Assets().mesh.Get());
    stage.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(Assets().material.Get());
}

}  // namespace Lumivane::Scenes::GameplayScene

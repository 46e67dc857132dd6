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
constexpr float kEdgeHalfWidth = 0.07f;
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

// The colours of a quad's corners on the note plane: at the near edge (z0) and the far edge (z1),
// each at x0 and x1.
struct QuadColors {
    Engine::Color32 near_x0, near_x1, far_x0, far_x1;
};

void AddQuad(std::vector<StageVertex>& vertices,
             std::vector<std::uint32_t>& indices,
             float x0,
             float x1,
             float z0,
             float z1,
             const QuadColors& colors) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{x0, kHeight, z0}, colors.near_x0});
    vertices.push_back({{x1, kHeight, z0}, colors.near_x1});
    vertices.push_back({{x1, kHeight, z1}, colors.far_x1});
    vertices.push_back({{x0, kHeight, z1}, colors.far_x0});
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(first + corner);
}

Engine::Mesh& StageMesh() {
    std::vector<StageVertex> vertices;
    std::vector<std::uint32_t> indices;
    const float left = Gameplay::Runtime::LaneGeometry::kLaneX[0] - kLaneHalfWidth;
    const float right = Gameplay::Runtime::LaneGeometry::kLaneX[3] + kLaneHalfWidth;
    const Engine::Color32 edge{170, 200, 255, 110};
    const Engine::Color32 clear{170, 200, 255, 0};
    for (int i = 0; i <= Gameplay::Runtime::LaneGeometry::kLaneCount; ++i) {
        const float x = i == 0 ? left : Gameplay::Runtime::LaneGeometry::kLaneX[i - 1] + kLaneHalfWidth;
        // Each edge fades to nothing at its sides, so a thin line far away stays smooth instead of
        // snapping between whole pixel columns.
        AddQuad(vertices, indices, x - kEdgeHalfWidth, x, 0.0f, kEdgeLength, {clear, edge, clear, clear});
        AddQuad(vertices, indices, x, x + kEdgeHalfWidth, 0.0f, kEdgeLength, {edge, clear, clear, clear});
    }
    const Engine::Color32 judge_line{235, 245, 255, 230};
    AddQuad(vertices, indices, left, right, -kJudgeLineHalfDepth, kJudgeLineHalfDepth,
            {judge_line, judge_line, judge_line, judge_line});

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

/*
 * Builds the sky in two stages: shared assets first, then the scene's own object and controller.
 * MakeAssets fills the static handles that Assets returns, and Populate reads them back to wire a
 * mesh filter and a renderer. The controller goes on the manager's object and is handed that
 * renderer, so the renderer has to exist before it.
 */
#include "scenes/gameplay_scene/SkySceneData.h"

#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/background/SkyboxFlowController.h"
#include "gameplay/manager/GameplayManager.h"
#include "scenes/gameplay_scene/SkyShaders.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

// The process-wide sky assets; remade when one of them has been destroyed.
struct SkyAssets {
    Engine::WeakHandle<Engine::Material> material;
    Engine::WeakHandle<Engine::Mesh> triangle;
};

SkyAssets& Assets() {
    static SkyAssets assets;
    return assets;
}

// One triangle in clip-space positions that covers the whole screen; the sky's vertex shader
// takes them as they are.
Engine::Mesh& FullScreenTriangle() {
    Engine::Mesh& mesh = Engine::Mesh::Create("Sky Triangle");
    // The long edge runs from (3, -1) to (-1, 3) along x + y = 2, so it just touches the screen
    // corner (1, 1) and the square from -1 to 1 lies inside.
    const std::array<Engine::Vector3, 3> positions = {Engine::Vector3{-1.0f, -1.0f, 0.0f},
                                                      Engine::Vector3{3.0f, -1.0f, 0.0f},
                                                      Engine::Vector3{-1.0f, 3.0f, 0.0f}};
    const std::array<std::uint32_t, 3> indices = {0, 1, 2};
    const Engine::VertexLayout layout{
        {Engine::VertexAttribute::Position, Engine::VertexAttributeFormat::Float32, 3}};
    mesh.SetVertexBufferParams(3, layout);
    mesh.SetVertexBufferData(std::span<const Engine::Vector3>(positions), 0, 0, 3);
    mesh.SetIndexBufferParams(3);
    mesh.SetIndexBufferData(indices, 0, 0, 3);
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, 3});
    return mesh;
}

// Each handle is tested on its own, so losing the mesh does not replace a material that is still
// alive.
void MakeAssets() {
    SkyAssets& assets = Assets();
    if (assets.material.Get() == nullptr)
        assets.material = Engine::Material::Create(&SkyShaders::Sky(), "Sky");
    if (assets.triangle.Get() == nullptr)
        assets.triangle = FullScreenTriangle();
}

}  // namespace

Gameplay::Background::SkyboxFlowController& SkySceneData::Populate(Gameplay::GameplayManager& manager) {
    // Has to come before the handles are read below, as they are null on the first call.
    MakeAssets();
    Engine::GameObject& sky = Engine::GameObject::Create("Sky");
    sky.AddComponent<Engine::MeshFilter>().SetSharedMesh(Assets().triangle.Get());
    Engine::MeshRenderer& renderer = sky.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(Assets().material.Get());
    auto& flow = manager.GetGameObject().AddComponent<Gameplay::Background::SkyboxFlowController>(
        &renderer, Gameplay::Background::SkyFlowSettings{}, &SkyShaders::SkyBody());
    manager.SetSkyboxFlow(&flow);
    return flow;
}

}  // namespace Lumivane::Scenes::GameplayScene

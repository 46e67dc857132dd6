#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "gameplay/render/notes/NoteRenderFeature.h"
#include "gameplay/render/views/RenderService.h"
#include "scenes/gameplay_scene/NoteSceneData.h"
#include "scenes/gameplay_scene/NoteShaders.h"
#include "support/GlScene.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

// A quad on the floor around (0, 0, z) with every attribute a note shader reads.
Engine::Mesh& FloorQuad(float z) {
    struct Vertex {
        Engine::Vector3 position;
        Engine::Vector4 color, uv0, uv1, uv2;
        Engine::Vector2 uv3;
    };
    std::array<Vertex, 4> vertices{};
    for (int corner = 0; corner < 4; ++corner) {
        const float u = static_cast<float>(corner & 1);
        const float v = static_cast<float>(corner >> 1);
        vertices[corner] = {{u * 4.0f - 2.0f, 0.0f, z + v * 4.0f - 2.0f},
                            {1.0f, 1.0f, 1.0f, 1.0f},
                            {u, v, 0.0f, 1.0f},
                            {0.0f, 0.0f, 0.0f, 2.0f},
                            {u, v, 0.0f, 0.0f},
                            {u, v}};
    }
    Engine::Mesh& mesh = Engine::Mesh::Create("Quad");
    using A = Engine::VertexAttribute;
    constexpr auto kF = Engine::VertexAttributeFormat::Float32;
    mesh.SetVertexBufferParams(4, {{A::Position, kF, 3},
                                   {A::Color, kF, 4},
                                   {A::TexCoord0, kF, 4},
                                   {A::TexCoord1, kF, 4},
                                   {A::TexCoord2, kF, 4},
                                   {A::TexCoord3, kF, 2}});
    mesh.SetVertexBufferData(std::span<const Vertex>(vertices), 0, 0, 4);
    const std::array<std::uint32_t, 6> indices{0, 2, 1, 1, 2, 3};
    mesh.SetIndexBufferParams(6);
    mesh.SetIndexBufferData(indices, 0, 0, 6);
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, 6});
    mesh.RecalculateBounds();
    return mesh;
}

// Every pass of every note shader compiles and draws, and a tap note from its template shows its
// colour where it lies, seen from above offscreen (64 x 64 pixels over 16 world units).
TEST(NoteShaderGlTest, EveryNotePassDrawsAndATapShows) {
    Testing::GlScene gl;
    if (!gl.Start(64, 64))
        return;
    gl.Pipeline().AddFeature(std::make_unique<Gameplay::Render::NoteRenderFeature>());
    const std::string previous_root = Engine::Resources::Root();
    Engine::Resources::SetRoot(LUMIVANE_CONTENT_ROOT);

    Engine::RenderTarget& target = Engine::RenderTarget::Create("Target", 64, 64);
    Engine::GameObject& camera_object = Engine::GameObject::Create("Camera");
    camera_object.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    camera_object.GetTransform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Engine::Camera& camera = camera_object.AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(8.0f);
    camera.SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    camera.SetTargetTexture(&target);

    Engine::GameObject& root = Engine::GameObject::Create("Notes");
    auto& service =
        Engine::GameObject::Create("Render Service").AddComponent<Gameplay::Render::RenderService>();
    NoteSceneData::Populate(service, root.GetTransform());
    Engine::Material* tap_material = nullptr;
    Engine::GameObject& tap = Engine::Object::Instantiate(*service.tapNoteTemplate);
    tap.GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    tap_material = tap.GetComponentInChildren<Engine::SpriteRenderer>()->SharedMaterial();
    ASSERT_NE(tap_material, nullptr);

    // Far off to the right, one quad per shader (the long-note one once per pass).
    std::vector<Engine::Material*> materials;
    for (Engine::Shader* shader : {&NoteShaders::SlideNode(), &NoteShaders::Track(),
                                   &NoteShaders::JudgeLine(), &NoteShaders::LongNote(), &NoteShaders::Line()})
        materials.push_back(&Engine::Material::Create(shader));
    for (Engine::Material* material : materials) {
        Engine::GameObject& object = Engine::GameObject::Create("Quad");
        object.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        object.AddComponent<Engine::MeshFilter>().SetSharedMesh(&FloorQuad(0.0f));
        object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
    }

    gl.Device().RenderCamera(camera, gl.Pipeline());
    EXPECT_EQ(gl.Device().FailedProgramCount(), 0);
    // 4 short-note passes (tap and slide node), 2 track, 1 judge line, 4 long note, 2 line.
    EXPECT_EQ(gl.Device().DrawCallCount(), 13);
    const std::vector<Engine::Color32> pixels = gl.Read(target);
    // The tap's middle at world (-4, 0) is column 16 and row 32; its colour is cyan.
    const Engine::Color32 centre = pixels[32 * 64 + 16];
    EXPECT_GT(centre.b, 200);
    EXPECT_GT(centre.g, 150);
    EXPECT_LT(centre.r, 200);
    EXPECT_EQ(pixels[4 * 64 + 16], (Engine::Color32{0, 0, 0, 255}));
    Engine::Resources::SetRoot(previous_root);
}

}  // namespace
}  // namespace Lumivane::Scenes::GameplayScene

#include <gtest/gtest.h>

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
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "gameplay/notes/Track.h"
#include "gameplay/render/meshes/TrackMeshBuilder.h"
#include "gameplay/render/notes/NoteRenderFeature.h"
#include "support/GlScene.h"

namespace Lumivane::Gameplay::Render {
namespace {

// A track body pass that draws the vertex colour, enough to see where the batch puts a track.
Engine::Shader& TrackShader() {
    Engine::ShaderPass body;
    body.tag = "TrackBody";
    body.vertex_source = R"(
in vec3 a_position;
in vec4 a_color;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
)";
    body.fragment_source = R"(
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";
    body.state = Engine::RenderState::AlphaBlended();
    return Engine::Shader::Create("Tests/Track", {body}, Engine::Shader::kTransparentQueue);
}

// One track through the track batch and the note pass, drawn offscreen into 64 x 32 pixels by a
// camera looking straight down on the floor (60 world units tall, centred 20 units down the
// track): the track's colour lies on the judgement line and along the track, the clear colour far
// beside it.
TEST(TrackPixelTest, TrackAtTheJudgementLine) {
    Testing::GlScene gl;
    if (!gl.Start(64, 32))
        return;
    gl.Pipeline().AddFeature(std::make_unique<NoteRenderFeature>());

    Engine::RenderTarget& target = Engine::RenderTarget::Create("Target", 64, 32);
    Engine::GameObject& camera_object = Engine::GameObject::Create("Camera");
    camera_object.GetTransform().SetPosition({0.0f, 10.0f, 20.0f});
    camera_object.GetTransform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Engine::Camera& camera = camera_object.AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(30.0f);
    camera.SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    camera.SetTargetTexture(&target);

    Engine::Texture2D& texture = Engine::Texture2D::Create("Track", 4, 4);
    Engine::Sprite& sprite =
        Engine::Sprite::Create("Track", &texture, {0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 0.0f});
    Engine::Material& material = Engine::Material::Create(&TrackShader(), "Track");
    TrackMeshBuilder& builder = TrackMeshBuilder::Create(&sprite, 0, nullptr, material);
    builder.SetCamera(&camera);
    Notes::Track track;
    track.Draw().width = 4.0f;
    track.Draw().near = 0.0f;
    track.Draw().length = 40.0f;
    track.Draw().far_depth = 40.0f;
    track.Draw().color = {1.0f, 0.0f, 0.0f, 1.0f};
    builder.Register(track);
    builder.Build();

    gl.Device().RenderCamera(camera, gl.Pipeline());
    const std::vector<Engine::Color32> pixels = gl.Read(target);
    const auto pixel = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 64 + x]; };
    // Depth 1 and depth 39 fall on rows 5 and 26 (whichever way the camera's up runs, both are on
    // the track); the centre column is the track's middle.
    for (const int row : {5, 26, 16}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(pixel(32, row), (Engine::Color32{255, 0, 0, 255}));
    }
    EXPECT_EQ(pixel(2, 16), (Engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(pixel(60, 5), (Engine::Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

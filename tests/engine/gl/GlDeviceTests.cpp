#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/FrameTimings.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlCheck.h"
#include "engine/gl/GlDevice.h"
#include "engine/gl/GlFrameTimer.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/LensDistortion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Volume.h"
#include "support/GlScene.h"
#include "support/UnitQuadMesh.h"

namespace Engine {
namespace {

// Draws into a 64 x 32 render target through a headless GL context. The orthographic camera
// sees x from -2 to 2 and y from -1 to 1, so one world unit is 16 pixels.
class GlDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gl_.Start(64, 32))
            return;
        target_ = &RenderTarget::Create("Target", 64, 32);
        GameObject& camera_object = GameObject::Create("Camera");
        camera_object.GetTransform().SetPosition({0, 0, -10});
        camera_ = &camera_object.AddComponent<Camera>();
        camera_->SetOrthographic(true);
        camera_->SetOrthographicSize(1.0f);
        camera_->SetBackgroundColor({0, 0, 1, 1});
        camera_->SetTargetTexture(target_);
        quad_ = &Lumivane::Testing::CreateUnitQuadMesh("Quad");
    }

    // A quad from (x0, y0) to (x1, y1) in world units.
    MeshRenderer&
    AddQuad(const char* name, Material& material, float x0, float y0, float x1, float y1, float z = 0) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z});
        object.GetTransform().SetLocalScale({x1 - x0, y1 - y0, 1});
        object.AddComponent<MeshFilter>().SetSharedMesh(quad_);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(&material);
        return renderer;
    }

    Color32 Pixel(int x, int y) {
        pixels_ = gl_.Read(*target_);
        return pixels_[static_cast<std::size_t>(y) * 64 + x];
    }

    Lumivane::Testing::GlScene gl_;
    RenderTarget* target_ = nullptr;
    Camera* camera_ = nullptr;
    Mesh* quad_ = nullptr;
    std::vector<Color32> pixels_;
};

struct PixelCase {
    const char* what;
    int x;
    int y;
    Color32 expected;
};

void ExpectPixels(const std::vector<PixelCase>& cases, const std::function<Color32(int, int)>& pixel) {
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Color32 actual = pixel(c.x, c.y);
        EXPECT_NEAR(actual.r, c.expected.r, 2);
        EXPECT_NEAR(actual.g, c.expected.g, 2);
        EXPECT_NEAR(actual.b, c.expected.b, 2);
    }
}

// An opaque mesh, a sprite blended at half alpha and the clear colour land on the pixels the
// camera maps them to, and the screenshot file holds the picture top row first.
TEST_F(GlDeviceTest, DrawsMeshesAndSpritesWhereTheCameraShowsThem) {
    Material& red = Material::Create(Shader::Find("Unlit/Color"), "Red");
    red.SetMainColor({1, 0, 0, 1});
    AddQuad("Track", red, -2, -1, 0, 0);

    Texture2D& texture = Texture2D::Create("Atlas", 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture.SetPixel(x, y, {0, 255, 0, 255});
    texture.SetFilter(FilterMode::Point);
    Sprite& sprite = Sprite::Create("Green", &texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f);
    GameObject& sprite_object = GameObject::Create("Sprite");
    sprite_object.GetTransform().SetPosition({1, 0, 0});
    SpriteRenderer& sprite_renderer = sprite_object.AddComponent<SpriteRenderer>();
    sprite_renderer.SetSprite(&sprite);
    sprite_renderer.SetColor({1, 1, 1, 0.5f});

    gl_.Device().RenderCamera(*camera_, gl_.Pipeline());
    ExpectPixels(
        {
            {"opaque quad in the lower left", 8, 4, {255, 0, 0, 255}},
            {"clear colour far from everything", 62, 30, {0, 0, 255, 255}},
            {"clear colour above the quad", 8, 28, {0, 0, 255, 255}},
            {"half-transparent sprite over the clear colour", 48, 16, {0, 128, 128, 255}},
            {"just outside the sprite", 48, 25, {0, 0, 255, 255}},
        },
        [&](int x, int y) { return Pixel(x, y); });
    EXPECT_EQ(GlCheck::ErrorCount(), 0);

    // The file's first row is the top of the picture: blue there, red in the last row.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumivane_gl_device_test.png";
    gl_.Device().SaveScreenshot(path, target_, 0, 0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> rows(static_cast<std::size_t>(image.width) * image.height);
    ASSERT_NE(png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr), 0);
    std::filesystem::remove(path);
    EXPECT_EQ(rows[8], (Color32{0, 0, 255, 255}));
    EXPECT_EQ(rows[31 * 64 + 8], (Color32{255, 0, 0, 255}));
}

class StencilFeature final : public RenderFeature {
  public:
    RenderStage Stage() const override { return RenderStage::AfterTransparents; }
    void Record(RenderContext& context) override {
        StencilState counting;
        counting.enabled = true;
        counting.pass = StencilOp::IncrementSaturate;
        StencilState limit;
        limit.enabled = true;
        limit.reference = 1;
        limit.compare = CompareFunction::GreaterEqual;
        context.DrawRenderers("NoteAlpha", RendererFilter::Transparent(), SortCriteria::CommonTransparent,
                              counting);
        context.DrawRenderers("NoteScreen", RendererFilter::Transparent(), SortCriteria::CommonTransparent,
                              limit);
    }
};

// A counting pass marks where bodies overlap and a limited pass then draws only where the count
// stayed at most 1, so the overlap keeps the clear colour.
TEST_F(GlDeviceTest, StencilLimitsTheScreenPassToWhereBodiesDoNotOverlap) {
    const char* vertex = R"(
in vec3 a_position;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
)";
    const char* fragment = R"(
precision mediump float;
uniform vec4 _Color;
out vec4 o_color;
void main() { o_color = _Color; }
)";
    ShaderPass alpha{"NoteAlpha", vertex, fragment, {}, {}, RenderState::AlphaBlended()};
    alpha.state.color_write = false;
    ShaderPass screen{"NoteScreen", vertex, fragment, {}, {}, RenderState::AlphaBlended()};
    Shader& shader = Shader::Create("Tests/Stencil", {alpha, screen}, Shader::kTransparentQueue,
                                    {{"_Color", {1, 1, 1, 1}}});
    Material& body = Material::Create(&shader, "Body");
    body.SetShaderPassEnabled("NoteScreen", false);
    Material& effect = Material::Create(&shader, "Effect");
    effect.SetShaderPassEnabled("NoteAlpha", false);
    AddQuad("Body A", body, -2, -1, 0.5f, 1);
    AddQuad("Body B", body, -0.5f, -1, 2, 1);
    AddQuad("Screen", effect, -2, -1, 2, 1);
    gl_.Pipeline().AddFeature(std::make_unique<StencilFeature>());

    gl_.Device().RenderCamera(*camera_, gl_.Pipeline());
    ExpectPixels(
        {
            {"one body", 8, 16, {255, 255, 255, 255}},
            {"two bodies overlap", 32, 16, {0, 0, 255, 255}},
            {"the other body", 56, 16, {255, 255, 255, 255}},
        },
        [&](int x, int y) { return Pixel(x, y); });
    EXPECT_EQ(GlCheck::ErrorCount(), 0);
}

// Half-transparent quads of two colours, overlapping, apart and turned, look the same drawn with
// a batchable pass (merged into fewer draw calls) as with the same pass drawn one by one.
TEST_F(GlDeviceTest, BatchedDrawsLookLikeSeparateDraws) {
    ShaderPass pass = Shader::Find("Sprites/Default")->Pass(0);
    pass.batchable = false;
    Shader& separate = Shader::Create("Tests/Separate Sprites", {pass}, Shader::kTransparentQueue,
                                      {{"_Color", {1, 1, 1, 1}}, {"_MainTex_ST", {1, 1, 0, 0}}});
    std::array<Material*, 2> batched{};
    std::array<Material*, 2> one_by_one{};
    const std::array<Color, 2> colours{Color{1, 0, 0, 0.5f}, Color{0, 1, 0, 0.5f}};
    for (std::size_t k = 0; k < 2; ++k) {
        batched[k] = &Material::Create(Shader::Find("Sprites/Default"), "Batched");
        one_by_one[k] = &Material::Create(&separate, "Separate");
        batched[k]->SetMainColor(colours[k]);
        one_by_one[k]->SetMainColor(colours[k]);
    }
    struct Placed {
        std::size_t colour;
        float x;
        float y;
        float turn;
    };
    const Placed quads[] = {{0, -1.5f, 0.0f, 0},  {1, -1.25f, 0.2f, 0}, {0, -1.0f, 0.4f, 0},
                            {1, 0.0f, 0.0f, 30},  {0, 1.5f, 0.5f, 0},   {1, 1.5f, -0.5f, 0},
                            {0, 0.2f, -0.3f, 45}, {1, -1.5f, -0.6f, 10}};
    std::vector<MeshRenderer*> renderers;
    int order = 0;
    for (const Placed& q : quads) {
        MeshRenderer& renderer =
            AddQuad("Quad", *batched[q.colour], q.x - 0.4f, q.y - 0.3f, q.x + 0.4f, q.y + 0.3f);
        renderer.GetTransform().SetRotation(Quaternion::Euler(0, 0, q.turn));
        renderer.SetSortingOrder(order++);
        renderers.push_back(&renderer);
    }
    // Draw calls add up over the cameras of a frame.
    const int before = gl_.Device().DrawCallCount();
    gl_.Device().RenderCamera(*camera_, gl_.Pipeline());
    const int merged_calls = gl_.Device().DrawCallCount() - before;
    const std::vector<Color32> merged = gl_.Read(*target_);
    for (std::size_t k = 0; k < renderers.size(); ++k)
        renderers[k]->SetSharedMaterial(one_by_one[quads[k].colour]);
    gl_.Device().RenderCamera(*camera_, gl_.Pipeline());
    const int separate_calls = gl_.Device().DrawCallCount() - before - merged_calls;
    const std::vector<Color32> separate_pixels = gl_.Read(*target_);
    EXPECT_EQ(separate_calls, 8);
    EXPECT_LT(merged_calls, separate_calls);
    ASSERT_EQ(merged.size(), separate_pixels.size());
    int largest = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        largest = std::max({largest, std::abs(merged[i].r - separate_pixels[i].r),
                            std::abs(merged[i].g - separate_pixels[i].g),
                            std::abs(merged[i].b - separate_pixels[i].b)});
    }
    EXPECT_LE(largest, 2);
    EXPECT_EQ(GlCheck::ErrorCount(), 0);
}

// Asks for the intermediate colour and, when sampling depth, replaces the camera's picture after
// the sky with the camera depth texture (depth in red).
class FramePassFeature final : public RenderFeature {
  public:
    explicit FramePassFeature(bool depth) : depth_(depth) {}
    RenderStage Stage() const override { return RenderStage::AfterSkybox; }
    void Setup(RenderContext& context) override {
        if (depth_)
            context.RequireDepthTexture();
        else
            context.RequireIntermediateColor();
    }
    void Record(RenderContext& context) override {
        RenderTarget* depth = context.CameraDepthTexture();
        if (!depth_ || depth == nullptr)
            return;
        RenderTarget& picture =
            context.GetTemporary("Depth Picture", depth->Width(), depth->Height(), RenderTargetFormat::RGBA8);
        if (copy_ == nullptr)
            copy_ = &Material::Create(Shader::Find("Hidden/BlitCopy"), "Copy");
        context.Blit(depth, picture, *copy_, 0);
        context.SetActiveColorTexture(picture);
    }

  private:
    bool depth_;
    Material* copy_ = nullptr;
};

// A frame drawn through intermediate textures gives the same bytes as one drawn straight into the
// target; a lens distortion over it keeps the centre and moves the rest; a camera that draws over
// part of its target starts from what the target showed and leaves the rest alone.
TEST_F(GlDeviceTest, IntermediateFramesAndLensDistortion) {
    Material& red = Material::Create(Shader::Find("Unlit/Color"), "Red");
    red.SetMainColor({1, 0, 0, 1});
    Material& green = Material::Create(Shader::Find("Unlit/Color"), "Green");
    green.SetMainColor({0, 1, 0, 1});
    AddQuad("Left", red, -1.5f, -0.75f, -0.25f, 0.5f);
    AddQuad("Right", green, 0.25f, -0.5f, 1.75f, 0.75f);
    auto draw = [&] {
        gl_.Device().RenderCamera(*camera_, gl_.Pipeline());
        return gl_.Read(*target_);
    };
    const std::vector<Color32> direct = draw();
    gl_.Pipeline().AddFeature(std::make_unique<FramePassFeature>(false));
    EXPECT_EQ(draw(), direct);

    VolumeProfile& profile = VolumeProfile::Create("Lens");
    profile.Add<LensDistortion>().intensity.Override(-0.6f);
    GameObject::Create("Volume").AddComponent<Volume>().SetProfile(&profile);
    EXPECT_EQ(draw(), direct) << "post-processing is off on the camera";
    camera_->SetRenderPostProcessing(true);
    const std::vector<Color32> bent = draw();
    EXPECT_NE(bent, direct);
    EXPECT_EQ(bent[16 * 64 + 32], direct[16 * 64 + 32]);
    // Near the corner the lookup comes in towards the centre, onto the red quad.
    EXPECT_EQ(direct[2 * 64 + 2], (Color32{0, 0, 255, 255}));
    EXPECT_EQ(bent[2 * 64 + 2], (Color32{255, 0, 0, 255}));

    // Over the bent picture, the camera's right half draws the scene again without clearing colour.
    profile.TryGet<LensDistortion>()->SetActive(false);
    camera_->SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    camera_->SetClearFlags(CameraClearFlags::Depth);
    camera_->SetBackgroundColor({1, 1, 1, 1});
    const std::vector<Color32> half = draw();
    EXPECT_EQ(half[2 * 64 + 2], bent[2 * 64 + 2]) << "left half untouched";
    EXPECT_EQ(half[30 * 64 + 62], bent[30 * 64 + 62]) << "no clear colour in the right half";
    EXPECT_EQ(half[16 * 64 + 48], (Color32{0, 255, 0, 255}));
    EXPECT_EQ(GlCheck::ErrorCount(), 0);
}

// The camera depth texture holds the opaque quad's depth after the sky; a pass that replaces the
// picture with it leaves later transparent draws depth-tested against the same depth.
TEST_F(GlDeviceTest, CameraDepthTextureAndReplacedColour) {
    Material& red = Material::Create(Shader::Find("Unlit/Color"), "Red");
    red.SetMainColor({1, 0, 0, 1});
    AddQuad("Near", red, -2, -1, 0, 1);
    Material& blue = Material::Create(Shader::Find("Unlit/Transparent"), "Blue");
    blue.SetMainColor({0, 0, 1, 1});
    AddQuad("Behind", blue, -1, -1, 1, 0, 5);
    gl_.Pipeline().AddFeature(std::make_unique<FramePassFeature>(true));

    gl_.Device().RenderCamera(*camera_, gl_.Pipeline());
    // The orthographic depth of z 0 seen from -10 over clip planes 0.3 to 1000.
    const int near_grey = static_cast<int>(std::lround(255.0 * 9.7 / 999.7));
    ExpectPixels(
        {
            {"opaque quad's depth", 8, 24, {near_grey, 0, 0, 255}},
            {"far plane", 56, 24, {255, 0, 0, 255}},
            {"transparent quad hidden behind the opaque one", 24, 8, {near_grey, 0, 0, 255}},
            {"transparent quad where nothing is in front", 40, 8, {0, 0, 255, 255}},
        },
        [&](int x, int y) { return Pixel(x, y); });
    EXPECT_EQ(GlCheck::ErrorCount(), 0);
}

// The timer query of a drawn frame reports its GPU time once finished; a headless platform records
// no frame timings (its frames must stay reproducible), and the record store keeps the latest
// frames newest first.
TEST_F(GlDeviceTest, FrameTimerAndTimingRecords) {
    GlFrameTimer timer;
    if (timer.Available()) {
        timer.Begin();
        gl_.Device().RenderCamera(*camera_, gl_.Pipeline());
        timer.End();
        glFinish();
        const std::optional<double> gpu = timer.TakeResult();
        ASSERT_TRUE(gpu.has_value());
        EXPECT_GE(*gpu, 0.0);
        EXPECT_FALSE(timer.TakeResult().has_value());
    }
    gl_.Platform().PollEvents();
    gl_.Platform().Render();
    gl_.Platform().Present();
    std::array<FrameTimingRecord, 3> out{};
    EXPECT_EQ(FrameTimings::Latest(out), 0);

    for (int i = 1; i <= FrameTimings::kKept + 2; ++i) {
        FrameTimings::Record({static_cast<double>(i), 0, 0, 0, 0});
    }
    ASSERT_EQ(FrameTimings::Latest(out), 3);
    EXPECT_EQ(out[0].cpu_frame_ms, FrameTimings::kKept + 2);
    EXPECT_EQ(out[2].cpu_frame_ms, FrameTimings::kKept);
    FrameTimings::Clear();
    EXPECT_EQ(FrameTimings::Latest(out), 0);
    EXPECT_EQ(GlCheck::ErrorCount(), 0);
}

}  // namespace
}  // namespace Engine

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gl/GlCheck.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "scenes/start_scene/rendering/StartBackgroundFogFeature.h"
#include "scenes/start_scene/rendering/StartBackgroundFogVolume.h"
#include "support/GlScene.h"

namespace Lumivane::Scenes::StartScene::Rendering {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 54;

// A perspective camera at the origin looking down +z into a 96 x 54 target, with the fog feature
// in the pipeline and one global volume whose fog the test sets.
class StartBackgroundFogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gl_.Start(kWidth, kHeight))
            return;
        target_ = &Engine::RenderTarget::Create("Target", kWidth, kHeight);
        camera_ = &Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
        camera_->SetBackgroundColor({0, 0, 0, 1});
        camera_->SetTargetTexture(target_);
        auto feature = std::make_unique<StartBackgroundFogFeature>();
        feature_ = feature.get();
        gl_.Pipeline().AddFeature(std::move(feature));
        profile_ = &Engine::VolumeProfile::Create("Fog Profile");
        fog_ = &profile_->Add<StartBackgroundFogVolume>();
        Engine::GameObject::Create("Fog Volume").AddComponent<Engine::Volume>().SetProfile(profile_);
    }
    // A dark square facing the camera, side long, centred at (x, 0, z).
    void AddSquare(float x, float z, float side) {
        if (square_ == nullptr) {
            square_ = &Engine::Mesh::Create("Square");
            const Engine::Vector3 corners[4] = {
                {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
            const std::uint32_t indices[6] = {0, 2, 1, 1, 2, 3};
            square_->SetVertexBufferParams(
                4, {{Engine::VertexAttribute::Position, Engine::VertexAttributeFormat::Float32, 3}});
            square_->SetVertexBufferData(std::span<const Engine::Vector3>(corners), 0, 0, 4);
            square_->SetIndexBufferParams(6);
            square_->SetIndexBufferData(indices, 0, 0, 6);
            square_->SetSubMeshCount(1);
            square_->SetSubMesh(0, {0, 6});
            square_->RecalculateBounds();
            dark_ = &Engine::Material::Create(Engine::Shader::Find("Unlit/Color"), "Dark");
            dark_->SetMainColor({0.1f, 0.1f, 0.1f, 1});
        }
        Engine::GameObject& object = Engine::GameObject::Create("Square");
        object.GetTransform().SetPosition({x, 0, z});
        object.GetTransform().SetLocalScale({side, side, 1});
        object.AddComponent<Engine::MeshFilter>().SetSharedMesh(square_);
        object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(dark_);
    }

    std::vector<Engine::Color32> Draw() {
        gl_.Device().RenderCamera(*camera_, gl_.Pipeline());
        return gl_.Read(*target_);
    }

    // The target of the factor pass in the camera's recorded frame, or null without one.
    Engine::RenderTarget* FactorTexture() {
        std::vector<Engine::DrawCommand> draws;
        gl_.Pipeline().Record(*camera_, draws);
        for (const Engine::DrawCommand& draw : draws)
            if (std::string_view(draw.pass_name) == "StartBackgroundFogFactors")
                return draw.target;
        return nullptr;
    }

    Testing::GlScene gl_;
    Engine::RenderTarget* target_ = nullptr;
    Engine::Camera* camera_ = nullptr;
    StartBackgroundFogFeature* feature_ = nullptr;
    Engine::VolumeProfile* profile_ = nullptr;
    StartBackgroundFogVolume* fog_ = nullptr;
    Engine::Mesh* square_ = nullptr;
    Engine::Material* dark_ = nullptr;
};

int DistanceToFog(Engine::Color32 pixel) {
    const int fog = static_cast<int>(std::lround(0.92 * 255));
    return std::abs(pixel.r - fog) + std::abs(pixel.g - fog) + std::abs(pixel.b - fog);
}

// A fog without density draws the same bytes as no fog at all; with density 0.05 a far square
// is nearer the fog colour than a near one, and a sun-shaft direction without length leaves the
// picture as it is without shafts.
TEST_F(StartBackgroundFogTest, FogThickensWithDistance) {
    AddSquare(-1.5f, 5.0f, 2.0f);
    AddSquare(18.0f, 60.0f, 24.0f);
    fog_->SetActive(false);
    const std::vector<Engine::Color32> clear = Draw();
    fog_->SetActive(true);
    fog_->density.Override(0.0f);
    EXPECT_EQ(Draw(), clear);

    fog_->density.Override(0.05f);
    const std::vector<Engine::Color32> fogged = Draw();
    const Engine::Color32 near_square = fogged[27 * kWidth + 34];
    const Engine::Color32 far_square = fogged[27 * kWidth + 62];
    EXPECT_EQ(clear[27 * kWidth + 34], clear[27 * kWidth + 62]) << "both squares look alike without fog";
    EXPECT_LT(DistanceToFog(far_square), DistanceToFog(near_square));
    EXPECT_LT(DistanceToFog(near_square), DistanceToFog(clear[27 * kWidth + 34]));

    fog_->sunShaftDirection.Override({0, 0, 0});
    fog_->sunShaftStrength.Override(4.0f);
    EXPECT_EQ(Draw(), fogged);
    fog_->sunShaftDirection.Override({0, 0, 1});
    EXPECT_NE(Draw(), fogged) << "shafts towards the view brighten the fog";
    EXPECT_EQ(Engine::GlCheck::ErrorCount(), 0);
}

// The factor texture divides each side by the divisor used clamped to [1, 4], rounding up; a fog
// without density, switched off, or seen by an overlay camera records no pass.
TEST_F(StartBackgroundFogTest, FactorTextureSizeAndWhenNoPassIsRecorded) {
    fog_->density.Override(0.05f);
    struct Case {
        int width;
        int height;
        int divisor;
        int expected_width;
        int expected_height;
    };
    const Case cases[] = {
        {1920, 1080, 0, 1920, 1080}, {1920, 1080, 1, 1920, 1080}, {1920, 1080, 4, 480, 270},
        {1920, 1080, 9, 480, 270},   {1001, 1, 4, 251, 1},        {3, 2, 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " divisor " << c.divisor);
        target_->Resize(c.width, c.height);
        feature_->m_ResolutionDivisor = c.divisor;
        Engine::RenderTarget* factors = FactorTexture();
        ASSERT_NE(factors, nullptr);
        EXPECT_EQ(factors->Width(), c.expected_width);
        EXPECT_EQ(factors->Height(), c.expected_height);
    }

    camera_->SetRenderType(Engine::CameraRenderType::Overlay);
    EXPECT_EQ(FactorTexture(), nullptr);
    camera_->SetRenderType(Engine::CameraRenderType::Base);
    camera_->SetVolumeLayerMask(1u << 5);
    EXPECT_EQ(FactorTexture(), nullptr) << "volume outside the camera's mask";
    camera_->SetVolumeLayerMask(1u);
    fog_->density.Override(0.0f);
    EXPECT_EQ(FactorTexture(), nullptr);
}

}  // namespace
}  // namespace Lumivane::Scenes::StartScene::Rendering

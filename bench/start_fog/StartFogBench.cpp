// The start scene's fog and lens distortion over one camera: the recording of its frame (volume
// blending, the intermediate textures, the depth copy, the fog's factor and composite passes, the
// lens pass and the final copy), with its heap allocations per frame once warm (none), and the
// drawn frame on the headless GL context at 960 x 540 without fog and with fog factors at full
// and at quarter resolution.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/LensDistortion.h"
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
#include "support/CountingAllocator.h"

namespace {

using Lumivane::Scenes::StartScene::Rendering::StartBackgroundFogFeature;
using Lumivane::Scenes::StartScene::Rendering::StartBackgroundFogVolume;

// A camera looking down +z at a row of squares going into the distance, under a volume with fog
// and a lens distortion, drawn by a pipeline with the fog feature.
struct FogScene {
    FogScene(Engine::RenderPipeline& pipeline, int width, int height, int divisor, bool fog) {
        Engine::SceneRegistry::Register("Bench/Fog.scene", [](Engine::Scene) {});
        app = std::make_unique<Engine::Application>(platform, Engine::ApplicationOptions{1.0 / 60.0});
        app->Start("Fog");
        camera = &Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
        camera->SetTargetTexture(&Engine::RenderTarget::Create("Target", width, height));
        camera->SetRenderPostProcessing(true);
        auto feature = std::make_unique<StartBackgroundFogFeature>();
        feature->m_ResolutionDivisor = divisor;
        pipeline.AddFeature(std::move(feature));
        Engine::VolumeProfile& profile = Engine::VolumeProfile::Create("Start Profile");
        auto& volume = profile.Add<StartBackgroundFogVolume>();
        volume.density.Override(0.05f);
        volume.sunShaftStrength.Override(1.0f);
        volume.SetActive(fog);
        profile.Add<Engine::LensDistortion>().intensity.Override(-0.4f);
        Engine::GameObject::Create("Volume").AddComponent<Engine::Volume>().SetProfile(&profile);

        Engine::Mesh& square = Engine::Mesh::Create("Square");
        const Engine::Vector3 corners[4] = {
            {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        const std::uint32_t indices[6] = {0, 2, 1, 1, 2, 3};
        square.SetVertexBufferParams(
            4, {{Engine::VertexAttribute::Position, Engine::VertexAttributeFormat::Float32, 3}});
        square.SetVertexBufferData(std::span<const Engine::Vector3>(corners), 0, 0, 4);
        square.SetIndexBufferParams(6);
        square.SetIndexBufferData(indices, 0, 0, 6);
        square.SetSubMeshCount(1);
        square.SetSubMesh(0, {0, 6});
        square.RecalculateBounds();
        Engine::Material& material = Engine::Material::Create(Engine::Shader::Find("Unlit/Color"), "Square");
        for (int i = 0; i < 16; ++i) {
            Engine::GameObject& object = Engine::GameObject::Create("Square");
            object.GetTransform().SetPosition({(i % 2 == 0 ? -1.5f : 1.5f), -1.0f, 4.0f + 6.0f * i});
            object.AddComponent<Engine::MeshFilter>().SetSharedMesh(&square);
            object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(&material);
        }
        app->RunFrame();
    }

    Engine::NullPlatform platform;
    std::unique_ptr<Engine::Application> app;
    Engine::Camera* camera = nullptr;
};

void BM_StartFogRecord(benchmark::State& state) {
    Engine::RenderPipeline pipeline;
    {
        FogScene scene(pipeline, 1920, 1080, 4, true);
        std::vector<Engine::DrawCommand> draws;
        for (int i = 0; i < 60; ++i) {
            scene.app->RunFrame();
            pipeline.Record(*scene.camera, draws);
        }
        std::uint64_t allocations = 0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            scene.app->RunFrame();
            Bench::AllocationScope scope;
            pipeline.Record(*scene.camera, draws);
            allocations += scope.Count();
            ++frames;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        state.counters["draws"] = static_cast<double>(draws.size());
        pipeline.ClearFeatures();
    }
}
BENCHMARK(BM_StartFogRecord)->Unit(benchmark::kMicrosecond);

// Arg: the fog's resolution divisor, 0 for no fog.
void BM_StartFogGl(benchmark::State& state) {
    Engine::RenderPipeline pipeline;
    std::unique_ptr<Engine::SdlPlatform> gl;
    try {
        gl = std::make_unique<Engine::SdlPlatform>(Engine::SdlPlatformOptions{64, 64, true, "Lumivane bench"},
                                                   pipeline);
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    {
        const int divisor = static_cast<int>(state.range(0));
        FogScene scene(pipeline, 960, 540, divisor, divisor > 0);
        for (int i = 0; i < 5; ++i)
            gl->Device().RenderCamera(*scene.camera, pipeline);
        glFinish();
        for (auto _ : state) {
            scene.app->RunFrame();
            gl->Device().RenderCamera(*scene.camera, pipeline);
            glFinish();
        }
        pipeline.ClearFeatures();
    }
}
BENCHMARK(BM_StartFogGl)->Unit(benchmark::kMillisecond)->Iterations(40)->Arg(0)->Arg(1)->Arg(4);

}  // namespace

BENCHMARK_MAIN();

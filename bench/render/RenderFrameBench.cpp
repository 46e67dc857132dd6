// A drawn frame at 1920 x 1080 through the headless GL context: many mesh renderers, sliced
// sprites whose colour changes every frame (so their geometry is rebuilt), and one dynamic batch
// mesh refilled every frame as the note batches are. Reports the heap allocations per frame (none
// in steady state) and the draw calls. CPU time includes llvmpipe's rasterising, so it is an upper
// bound of what the renderer itself costs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteVertex.h"
#include "support/CountingAllocator.h"

namespace {

using namespace Engine;

// Lays the quads out in rows of 16 and replaces the mesh's whole content with them as one submesh.
// The caller lends the two scratch vectors, so it decides whether their memory lives on between
// calls: 64 quads make 4 rows, 256 vertices and 384 indices.
void FillQuads(Mesh& mesh,
               int quads,
               float phase,
               std::vector<SpriteVertex>& vertices,
               std::vector<std::uint32_t>& indices) {
    // Clearing keeps the capacity, so refilling with the same number of quads needs no new memory
    // here.
    vertices.clear();
    indices.clear();
    for (int q = 0; q < quads; ++q) {
        // Quad 17 with phase 0.1 falls in column 1 of row 1, so its lower left corner is at x =
        // -6.9, y = -3.
        const float x = static_cast<float>(q % 16) - 8.0f + phase;
        const float y = static_cast<float>(q / 16) - 4.0f;
        // Taken before the corners are pushed, so it is the index of this quad's own corner 0, for
        // example 8 for the third quad.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        // Bit 0 of the corner number picks left or right and bit 1 bottom or top, so the order is
        // lower left, lower right, upper left, upper right.
        for (int corner = 0; corner < 4; ++corner)
            vertices.push_back(
                {{x + 0.8f * static_cast<float>(corner & 1), y + 0.8f * static_cast<float>(corner >> 1), 0},
                 {255, 255, 255, 128},
                 {0, 0}});
        // Two triangles that share the diagonal from corner 1 to corner 2 and wind the same way
        // round.
        for (std::uint32_t index : {0u, 2u, 1u, 1u, 2u, 3u})
            indices.push_back(first + index);
    }
    // Each buffer is given its size and layout before its data is written.
    mesh.SetVertexBufferParams(static_cast<int>(vertices.size()), SpriteVertex::Layout());
    mesh.SetVertexBufferData(std::span<const SpriteVertex>(vertices), 0, 0,
                             static_cast<int>(vertices.size()));
    mesh.SetIndexBufferParams(static_cast<int>(indices.size()));
    mesh.SetIndexBufferData(indices, 0, 0, static_cast<int>(indices.size()));
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, static_cast<int>(indices.size())});
}

// Refills its batch mesh and recolours the sprites every frame.
class Animator : public Component {
  public:
    // Not owned. It must be set before the first Update, which dereferences it unchecked.
    Mesh* batch = nullptr;
    std::vector<WeakHandle<SpriteRenderer>> sprites;

  protected:
    void Update() override {
        // Steps through 0.0 to 0.7 over eight frames, so neighbouring frames always differ. In
        // frame 3 the batch is shifted by 0.3 and the sprites get an alpha of 0.8.
        const float phase = static_cast<float>(Time::FrameCount() % 8) * 0.1f;
        FillQuads(*batch, 64, phase, vertices_, indices_);
        for (const WeakHandle<SpriteRenderer>& sprite : sprites)
            sprite->SetColor({1, 1, 1, 0.5f + phase});
    }

  private:
    // Members rather than locals of Update, because fresh vectors would allocate on every frame
    // and show up in allocs_per_frame.
    std::vector<SpriteVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

void BM_DrawnFrame(benchmark::State& state) {
    const int mesh_count = static_cast<int>(state.range(0));
    const int sprite_count = static_cast<int>(state.range(1));
    // Declared before the application, which refers to it, so that it is destroyed after it.
    std::unique_ptr<SdlPlatform> platform;
    try {
        platform = std::make_unique<SdlPlatform>(SdlPlatformOptions{1920, 1080, true, "bench"},
                                                 RenderPipeline::Default());
    } catch (const std::exception& failure) {
        // SkipWithError only marks the run as failed; the return keeps the null platform from
        // being used.
        state.SkipWithError(failure.what());
        return;
    }
    // The counts are captured by value, so the registered callback holds no reference to this
    // call's locals.
    SceneRegistry::Register("Bench/Render.scene", [mesh_count, sprite_count](Scene) {
        GameObject& camera_object = GameObject::Create("Camera");
        camera_object.GetTransform().SetPosition({0, 0, -10});
        Camera& camera = camera_object.AddComponent<Camera>();
        camera.SetMain(true);
        Mesh& quad = Mesh::Create("Quad");
        std::vector<SpriteVertex> vertices;
        std::vector<std::uint32_t> indices;
        FillQuads(quad, 1, 0.0f, vertices, indices);
        quad.RecalculateBounds();
        Material& opaque = Material::Create(Shader::Find("Unlit/Color"), "Opaque");
        for (int i = 0; i < mesh_count; ++i) {
            GameObject& object = GameObject::Create("Mesh");
            // Rows of 40: mesh 41 is at x = -7.6, y = -3.7, and 1000 meshes fill 25 rows.
            object.GetTransform().SetPosition(
                {static_cast<float>(i % 40) * 0.4f - 8.0f, static_cast<float>(i / 40) * 0.3f - 4.0f, 5});
            object.AddComponent<MeshFilter>().SetSharedMesh(&quad);
            object.AddComponent<MeshRenderer>().SetSharedMaterial(&opaque);
        }
        Texture2D& texture = Texture2D::Create("Atlas", 64, 64);
        Sprite& sprite = Sprite::Create("Panel", &texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 64.0f, {8, 8, 8, 8});
        Animator& animator = GameObject::Create("Animator").AddComponent<Animator>();
        for (int i = 0; i < sprite_count; ++i) {
            GameObject& object = GameObject::Create("Sprite");
            // Rows of 20: sprite 21 is at x = -9, y = -4, and 200 sprites fill 10 rows.
            object.GetTransform().SetPosition(
                {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 5.0f, 2});
            SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
            renderer.SetDrawMode(SpriteDrawMode::Sliced);
            renderer.SetSprite(&sprite);
            renderer.SetSize({0.9f, 0.6f});
            animator.sprites.emplace_back(renderer);
        }
        Mesh& batch = Mesh::Create("Batch");
        batch.MarkDynamic();
        // The batch mesh is created empty; the animator's Update gives it its first quads.
        animator.batch = &batch;
        GameObject& batch_object = GameObject::Create("Batch");
        batch_object.AddComponent<MeshFilter>().SetSharedMesh(&batch);
        batch_object.AddComponent<MeshRenderer>().SetSharedMaterial(
            &Material::Create(Shader::Find("Sprites/Default"), "Batch"));
    });
    Application app(*platform, ApplicationOptions{1.0 / 60.0});
    app.Start("Render");
    // Warm-up: programs compile, buffers and scratch lists reach their sizes.
    for (int i = 0; i < 10; ++i)
        app.RunFrame();

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Opened anew in each iteration and read right after the frame, so the warm-up's
        // allocations stay out of the total.
        Bench::AllocationScope scope;
        app.RunFrame();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Read once after the loop, so unlike the allocations it is not averaged over the iterations.
    state.counters["draw_calls"] = static_cast<double>(platform->Device().DrawCallCount());
    app.Shutdown();
}
// The first argument is the number of mesh renderers, the second the number of sliced sprites.
BENCHMARK(BM_DrawnFrame)->Args({1000, 200})->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();

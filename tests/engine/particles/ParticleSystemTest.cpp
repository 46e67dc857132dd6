#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Engine::Testing {
namespace {

class ParticleSystemTest : public CoreTest {
  protected:
    ParticleSystem& MakeSystem() {
        ParticleSystem& system = GameObject::Create("Burst").AddComponent<ParticleSystem>();
        system.SetDuration(1.0f);
        system.SetStartLifetime(0.5f);
        system.Bursts() = {{0.0f, 6}, {0.25f, 4}};
        return system;
    }
};

// Bursts come out at their times after Play (the 0.25 s one at the end of the step that reaches
// it), particles die at the end of their lifetime, and the system stops playing once emission has
// ended and the last particle is gone. The simulation speed scales the time that passes.
TEST_F(ParticleSystemTest, BurstsLiveTheirLifetime) {
    struct Case {
        float simulation_speed;
        float step;
        int expected_at_step[5];  // particle counts after each of five steps
    } cases[] = {
        {1.0f, 0.2f, {6, 10, 4, 4, 0}},
        {2.0f, 0.1f, {6, 10, 4, 4, 0}},
        {0.5f, 0.4f, {6, 10, 4, 4, 0}},
    };
    for (const Case& c : cases) {
        ParticleSystem& system = MakeSystem();
        system.SetSimulationSpeed(c.simulation_speed);
        system.SetDuration(0.9f);
        system.Play();
        EXPECT_EQ(system.ParticleCount(), 6);
        for (int i = 0; i < 5; ++i) {
            system.Simulate(c.step);
            EXPECT_EQ(system.ParticleCount(), c.expected_at_step[i])
                << "speed " << c.simulation_speed << " step " << i;
        }
        EXPECT_FALSE(system.IsEmitting());
        system.Simulate(c.step * 2);
        EXPECT_FALSE(system.IsPlaying());
    }
}

// Stop ends emission but lets living particles finish; Stop with clear and Clear remove them.
TEST_F(ParticleSystemTest, StopAndClear) {
    ParticleSystem& system = MakeSystem();
    system.Play();
    system.Stop();
    EXPECT_TRUE(system.IsPlaying());
    system.Simulate(0.3f);
    EXPECT_EQ(system.ParticleCount(), 6);  // the 0.25 s burst never came
    system.Clear();
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    system.Stop(true);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);
}

// Particles start inside the shape's radius in the object's local space, fly at the start speed
// with the start colour, and walk through the texture-sheet tiles as they age; a full buffer
// takes no more.
TEST_F(ParticleSystemTest, ShapeColourTilesAndCapacity) {
    ParticleSystem& system = MakeSystem();
    system.SetShape(ParticleSystem::ShapeType::Sphere, 2.0f);
    system.SetStartSpeed(3.0f);
    system.SetStartColor({1, 0, 0, 0.5f});
    system.SetTiles(2, 2);
    system.SetMaxParticles(8);
    system.Play();
    system.Simulate(0.26f);
    ASSERT_EQ(system.ParticleCount(), 8);
    for (const Particle& particle : system.Particles()) {
        EXPECT_LE(particle.position.Magnitude(), 2.0f + 3.0f * 0.26f + 1e-3f);
        EXPECT_NEAR(particle.velocity.Magnitude(), 3.0f, 1e-3f);
        EXPECT_EQ(particle.color, Color(1, 0, 0, 0.5f));
        EXPECT_EQ(particle.tile, particle.age < 0.125f ? 0 : (particle.age < 0.25f ? 1 : 2));
    }
}

// The renderer draws one quad per particle of its size, coloured, showing the particle's tile:
// tile 1 of a 2 × 2 sheet is the top-right quarter of the texture, mirrored left to right when
// the renderer is flipped in x.
TEST_F(ParticleSystemTest, RendererDrawsTiledQuads) {
    ParticleSystem& system = MakeSystem();
    system.SetStartSpeed(0.0f);
    system.SetStartSize(2.0f);
    system.SetTiles(2, 2);
    ParticleSystemRenderer& renderer = system.GetGameObject().AddComponent<ParticleSystemRenderer>();
    EXPECT_EQ(renderer.DrawMesh(), nullptr);
    system.Play();
    system.Simulate(0.2f);  // age 0.2 of 0.5: tile 1
    renderer.PrepareForDraw();
    Mesh* mesh = renderer.DrawMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->VertexCount(), 6 * 4);
    EXPECT_EQ(mesh->IndexCount(), 6 * 6);
    const auto* vertices = reinterpret_cast<const SpriteVertex*>(mesh->VertexBytes().data());
    EXPECT_EQ(vertices[0].position, Vector3(-1, -1, 0));
    EXPECT_EQ(vertices[3].position, Vector3(1, 1, 0));
    EXPECT_EQ(vertices[0].uv, Vector2(0.5f, 0.5f));
    EXPECT_EQ(vertices[3].uv, Vector2(1.0f, 1.0f));
    // The bounds taken while writing are those of the written positions.
    const Bounds written = mesh->GetBounds();
    mesh->RecalculateBounds();
    EXPECT_EQ(written.Min(), mesh->GetBounds().Min());
    EXPECT_EQ(written.Max(), mesh->GetBounds().Max());
    renderer.SetFlipX(true);
    renderer.PrepareForDraw();
    vertices = reinterpret_cast<const SpriteVertex*>(renderer.DrawMesh()->VertexBytes().data());
    EXPECT_EQ(vertices[0].position, Vector3(-1, -1, 0));
    EXPECT_EQ(vertices[0].uv, Vector2(1.0f, 0.5f));
    EXPECT_EQ(vertices[3].uv, Vector2(0.5f, 1.0f));
    system.Stop(true);
    renderer.PrepareForDraw();
    EXPECT_EQ(renderer.DrawMesh(), nullptr);
}

}  // namespace
}  // namespace Engine::Testing

/*
 * Checks how TrackMeshBuilder turns registered tracks into one mesh of quads, and which inputs
 * make NoteRenderPath choose the product composition. Show creates tracks, registers the new ones
 * and calls Build, after which capacity, drawn quads, index count and renderer state can be read.
 * A track carries its own slot in Draw().batch_index, and a negative value means that it is not
 * registered. The path test needs no engine objects and uses no fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "gameplay/notes/Track.h"
#include "gameplay/render/meshes/TrackMeshBuilder.h"
#include "gameplay/render/notes/NoteRenderPath.h"

namespace Lumivane::Gameplay::Render {
namespace {

class TrackMeshBuilderTest : public Engine::Testing::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Texture2D& texture = Engine::Texture2D::Create("Track", 4, 4);
        Engine::Sprite& sprite =
            Engine::Sprite::Create("Track", &texture, {0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 0.0f});
        Engine::Material& material =
            Engine::Material::Create(Engine::Shader::Find("Unlit/Transparent"), "Track");
        builder_ = &TrackMeshBuilder::Create(&sprite, 0, nullptr, material);
    }

    // Tracks shown at once, each with the given alpha.
    void Show(int count, float alpha = 1.0f) {
        // Tracks are only ever added: a smaller count than before would leave the earlier ones
        // registered and drawn.
        while (static_cast<int>(tracks_.size()) < count) {
            tracks_.push_back(std::make_unique<Notes::Track>());
        }
        for (int k = 0; k < count; ++k) {
            Notes::Track& track = *tracks_[static_cast<std::size_t>(k)];
            track.Draw().width = 2.0f;
            track.Draw().length = 10.0f;
            track.Draw().color = {1.0f, 0.5f, 0.25f, alpha};
            // Show may run several times on the same tracks, so only those without a slot are
            // registered.
            if (track.Draw().batch_index < 0) {
                builder_->Register(track);
            }
        }
        builder_->Build();
    }

    TrackMeshBuilder* builder_ = nullptr;
    // The builder refers to tracks by address, as Registered shows. Holding each one through its
    // own pointer keeps that address fixed when the vector grows.
    std::vector<std::unique_ptr<Notes::Track>> tracks_;
};

// The quad capacity starts at 32, grows to 64 at the 33rd visible track and to 128 at the 65th,
// and never shrinks.
TEST_F(TrackMeshBuilderTest, CapacityGrowsAt33And65) {
    struct Step {
        int tracks;
        int capacity;
    };
    // All steps run on one builder and add to the tracks already there, so the counts have to rise
    // from step to step.
    for (const Step& step : {Step{1, 32}, Step{32, 32}, Step{33, 64}, Step{64, 64}, Step{65, 128}}) {
        Show(step.tracks);
        EXPECT_EQ(builder_->QuadCapacity(), step.capacity) << step.tracks;
        EXPECT_EQ(builder_->DrawnQuads(), step.tracks);
        // The submesh covers only the drawn quads, 6 indices each, not the whole capacity: 33
        // tracks give 198 indices although there is room for 64 quads.
        EXPECT_EQ(builder_->GetMesh()->GetSubMesh(0).index_count, step.tracks * 6);
    }
    EXPECT_TRUE(builder_->GetRenderer()->Component::Enabled());
    // Removes tracks 64 down to 10, 55 in all, and leaves the first ten. Going from the end means
    // that no remaining track has to change its slot.
    for (int k = 64; k >= 10; --k) {
        builder_->Unregister(*tracks_[static_cast<std::size_t>(k)]);
    }
    builder_->Build();
    EXPECT_EQ(builder_->QuadCapacity(), 128);
    EXPECT_EQ(builder_->DrawnQuads(), 10);
}

// Tracks of alpha 0 are registered but not drawn; when all are, the renderer is off. A track
// taken out of the middle renumbers the ones after it.
TEST_F(TrackMeshBuilderTest, HiddenTracksAndRenumbering) {
    Show(3, 0.0f);
    EXPECT_EQ(builder_->Registered().size(), 3u);
    EXPECT_FALSE(builder_->GetRenderer()->Component::Enabled());

    // The slots are renumbered by Unregister itself, with no Build in between: track 2 moves from
    // slot 2 to slot 1, and the removed track gets -1, which Show reads as not registered.
    builder_->Unregister(*tracks_[1]);
    EXPECT_EQ(tracks_[1]->Draw().batch_index, -1);
    EXPECT_EQ(tracks_[2]->Draw().batch_index, 1);
    EXPECT_EQ(builder_->Registered()[1], tracks_[2].get());
}

// Tracks at the same place keep their registration order in the mesh: the colour of quad k is
// the colour of the k-th registered track.
TEST_F(TrackMeshBuilderTest, EqualKeysKeepRegistrationOrder) {
    // Show gives all three tracks the same width, length and colour, so nothing but registration
    // order can decide their place.
    Show(3);
    for (int k = 0; k < 3; ++k) {
        // Red becomes 0.1, 0.2 and 0.3, which makes each quad recognisable. The tracks are
        // registered already, so the next Build has to pick up the changed colours.
        tracks_[static_cast<std::size_t>(k)]->Draw().color = {0.1f * static_cast<float>(k + 1), 0.0f, 0.0f,
                                                              1.0f};
    }
    builder_->Build();
    const auto bytes = builder_->GetMesh()->VertexBytes();
    const auto* vertices = reinterpret_cast<const TrackVertex*>(bytes.data());
    for (int k = 0; k < 3; ++k) {
        // Each track has four vertices, so quad k starts at vertex 4 * k: 0, 4 and 8.
        EXPECT_FLOAT_EQ(vertices[4 * k].color.x, 0.1f * static_cast<float>(k + 1));
    }
}

// The product composition is taken only at coverage 0.5 or more with every condition met.
TEST(NoteRenderPathTest, PathChoice) {
    // The fields not set here keep their defaults, and the first case proves that those defaults
    // allow the product composition.
    NoteRenderPathInputs ready;
    // Exactly the limit, so the first case also shows that 0.5 itself is enough.
    ready.coverage = 0.5f;
    ready.platform_supported = true;
    ready.has_long_note_shader = true;
    ready.is_batch_camera = true;
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*change)(NoteRenderPathInputs&);
        NoteRenderPathKind kind;
    };
    const Case cases[] = {
        {"all met", [](NoteRenderPathInputs&) {}, NoteRenderPathKind::Product},
        {"coverage 0.49", [](NoteRenderPathInputs& i) { i.coverage = 0.49f; }, NoteRenderPathKind::Standard},
        {"unsupported platform", [](NoteRenderPathInputs& i) { i.platform_supported = false; },
         NoteRenderPathKind::Standard},
        {"no long-note shader", [](NoteRenderPathInputs& i) { i.has_long_note_shader = false; },
         NoteRenderPathKind::Standard},
        {"another camera", [](NoteRenderPathInputs& i) { i.is_batch_camera = false; },
         NoteRenderPathKind::Standard},
        {"HDR", [](NoteRenderPathInputs& i) { i.hdr = true; }, NoteRenderPathKind::Standard},
        {"XR", [](NoteRenderPathInputs& i) { i.xr = true; }, NoteRenderPathKind::Standard},
        {"render scale 0.99", [](NoteRenderPathInputs& i) { i.render_scale = 0.99f; },
         NoteRenderPathKind::Standard},
        {"MSAA", [](NoteRenderPathInputs& i) { i.msaa_samples = 4; }, NoteRenderPathKind::Standard},
        {"array target", [](NoteRenderPathInputs& i) { i.target_is_2d = false; },
         NoteRenderPathKind::Standard},
        {"partial viewport", [](NoteRenderPathInputs& i) { i.full_viewport = false; },
         NoteRenderPathKind::Standard},
    };
    for (const Case& c : cases) {
        // Each case starts from a new copy, so exactly one condition differs from the accepted
        // inputs and a wrong result points to that condition.
        NoteRenderPathInputs inputs = ready;
        c.change(inputs);
        EXPECT_EQ(NoteRenderPath::Choose(inputs), c.kind) << c.name;
    }
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

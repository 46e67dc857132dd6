/*
 * Checks how hook bodies, slide bodies and node sprites become vertices and indices of one merged
 * mesh. The first two tests call a builder's Emit straight into a MergedMeshWriter that was Reset
 * on the fixture's mesh. The later tests go through LongNoteMeshBuilder: notes are registered with
 * the hook builder and sprites with the batch, then Build must run before its writer, mesh,
 * renderer or NoteRenderFeature's static Coverage and ScreenRect are read. The fixtures put their
 * sprites on one 64 x 64 atlas page, and the expected UVs follow from the pixel rectangles given
 * there.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/IScrollTimeline.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/render/meshes/HookBodyMeshBuilder.h"
#include "gameplay/render/meshes/LongNoteMeshBuilder.h"
#include "gameplay/render/meshes/MergedMeshWriter.h"
#include "gameplay/render/meshes/NoteAtlasCache.h"
#include "gameplay/render/meshes/SlideBodyMeshBuilder.h"
#include "gameplay/render/notes/NoteRenderFeature.h"

namespace Lumivane::Gameplay::Render {
namespace {

// Makes a note's scroll position equal its time, so an end time of 4000 ms lies at position 4000
// and no speed changes enter the geometry.
class IdentityTimeline : public Notes::IScrollTimeline {
  public:
    double PositionAt(int time_ms) const override { return time_ms; }
};

class LongNoteBodyTest : public Engine::Testing::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Texture2D& page = Engine::Texture2D::Create("NoteAtlas", 64, 64);
        atlas_ = &Engine::SpriteAtlas::Create("NoteAtlas");
        // The two sprites take the lower half of the page side by side, 32 pixels each. The rows
        // from y = 32 up stay free, and NodeSpriteTest puts its own sprite there.
        body_ = &Engine::Sprite::Create("Body", &page, {0.0f, 0.0f, 32.0f, 32.0f}, {0.5f, 0.0f});
        line_ = &Engine::Sprite::Create("Line", &page, {32.0f, 0.0f, 32.0f, 32.0f}, {0.5f, 0.0f});
        atlas_->Add(*body_);
        atlas_->Add(*line_);
        mesh_ = &Engine::Mesh::Create("LongNoteMerged");
    }

    // What the writers of a test write into.
    Engine::Mesh* mesh_ = nullptr;
    Engine::SpriteAtlas* atlas_ = nullptr;
    Engine::Sprite* body_ = nullptr;
    Engine::Sprite* line_ = nullptr;
};

// A curved slide whose first rows lie nearer than -20: those rows get no vertices, every index
// points at a written vertex, and only the far end, which was written, gets a cap.
TEST_F(LongNoteBodyTest, SlideRowsOutsideTheWindowHaveNoVerticesAndNoCaps) {
    Notes::Track track;
    track.SetWidth(4.0f);
    Notes::SlideNote slide;
    slide.SetTrack(&track);
    slide.SetTime(0);
    slide.SetEndTime(4000);
    slide.SetX(-0.25f, 0.25f);
    slide.SetXEasing(Runtime::EasingType::SineIn);
    slide.SetStartWidth(0.5f);
    slide.SetEndWidth(0.5f);
    // The order matters: positions come from the times set above, and the polyline is built last,
    // once track, x range, easing and widths are all in place.
    slide.RecomputePosition(IdentityTimeline{});
    slide.BuildPolyline();
    // Two edge points belong to each row, so half their number is the row count.
    const int rows = static_cast<int>(slide.EdgePoints().size() / 2);
    // The cut cases need a slide with enough rows to lose some and keep others; with too few of
    // them the comparisons below would prove little.
    ASSERT_GT(rows, 10);

    auto& builder = Engine::GameObject::Create("Slides").AddComponent<SlideBodyMeshBuilder>();
    builder.bodyTexture = body_;
    builder.lineTexture = line_;
    builder.Register(slide);
    NoteAtlasCache cache(atlas_);
    struct Case {
        const char* name;
        float depth;
        // Number of slide ends that must be closed; an end gets a cap only when its own row was
        // written.
        int caps;
    };
    // Depth moves the whole slide along the track. At -10 the near end is still inside the limit
    // of -20, so both ends are capped. At -50 the near end is cut and only the far cap stays; at
    // 50 the far rows are lost instead, leaving the near cap. At -500 no row is left.
    for (const Case& c : {Case{"whole", -10.0f, 2}, Case{"near rows cut", -50.0f, 1},
                          Case{"far rows cut", 50.0f, 1}, Case{"all behind", -500.0f, 0}}) {
        slide.Body().depth = c.depth;
        // A fresh writer for each case starts its counts at zero, although all cases reuse the
        // same mesh.
        MergedMeshWriter writer;
        writer.Reset(*mesh_);
        builder.Emit(writer, cache, Engine::Matrix4x4::Identity());
        // Each written row has six vertices, shared by the top face and the sides. Caps must reuse
        // them: even with both caps the count may not exceed six per row.
        const int written_rows = writer.VertexCount() / 6;
        EXPECT_EQ(writer.VertexCount() % 6, 0) << c.name;
        if (c.caps == 0) {
            EXPECT_EQ(writer.VertexCount(), 0) << c.name;
        } else {
            // A whole slide may write up to all of its rows, hence the rows + 1 under a strict
            // comparison; a cut slide must write fewer.
            EXPECT_LT(written_rows, c.caps == 2 ? rows + 1 : rows) << c.name;
        }
        // The face between two neighbouring rows is two triangles, or 6 body indices. The same
        // pair has two side walls of 6 indices each, and a cap adds 6 more: 10 pairs with both
        // caps would give 12 * 10 + 6 * 2 = 132 side indices.
        const int pairs = writer.BodyIndexCount() / 6;
        EXPECT_EQ(writer.SideIndexCount(), 12 * pairs + 6 * c.caps) << c.name;
        // When near rows are skipped, vertex numbers no longer match row numbers. Indices computed
        // from the slide's row number would point past the written vertices and fail here. With no
        // vertices at all, a single index is enough to fail.
        for (int k = 0; k < writer.SideIndexCount(); ++k) {
            EXPECT_LT(static_cast<int>(writer.SideIndices()[k]), writer.VertexCount()) << c.name;
        }
        for (int k = 0; k < writer.BodyIndexCount(); ++k) {
            EXPECT_LT(static_cast<int>(writer.BodyIndices()[k]), writer.VertexCount()) << c.name;
        }
    }

    // Without thickness there is no side geometry.
    builder.thickness = 0.0f;
    // The loop left the depth at -500, where nothing is written; without this reset HasBody would
    // be false for the wrong reason.
    slide.Body().depth = 0.0f;
    MergedMeshWriter flat;
    flat.Reset(*mesh_);
    builder.Emit(flat, cache, Engine::Matrix4x4::Identity());
    EXPECT_TRUE(flat.HasBody());
    EXPECT_FALSE(flat.HasSides());
    EXPECT_EQ(flat.SideIndexCount(), 0);
}

// A hook body shorter than its two caps is not drawn; a longer one is a top face and four sides.
TEST_F(LongNoteBodyTest, HookBodyAndCaps) {
    auto& builder = Engine::GameObject::Create("Hooks").AddComponent<HookBodyMeshBuilder>();
    builder.bodySprite = body_;
    builder.lineSprite = line_;
    Notes::HookNote hook;
    builder.Register(hook);
    // Registering the same hook again must change nothing, otherwise its body would be written
    // twice.
    builder.Register(hook);
    EXPECT_EQ(builder.RegisteredCount(), 1);
    NoteAtlasCache cache(atlas_);
    struct Case {
        float length, start_cap, end_cap;
        int vertices;
    };
    // In the first case the caps need 0.5205 + 0.5205 = 1.041, more than the length of 1, so
    // nothing is written. In the second they need 1.7705 of 10, which leaves room for a top face
    // of 4 vertices and four sides of 4 each, 20 in all.
    for (const Case& c : {Case{1.0f, 0.5205f, 0.5205f, 0}, Case{10.0f, 0.5205f, 1.25f, 4 + 16}}) {
        // The hook was registered before the loop, so Emit has to read these fields at the time of
        // the call and not keep values from registration.
        hook.Body().length = c.length;
        hook.Body().start_cap = c.start_cap;
        hook.Body().end_cap = c.end_cap;
        hook.Body().alpha = 0.6f;
        MergedMeshWriter writer;
        writer.Reset(*mesh_);
        builder.Emit(writer, cache, Engine::Matrix4x4::Identity());
        EXPECT_EQ(writer.VertexCount(), c.vertices) << c.length;
        // Four side quads of two triangles each make 4 * 6 = 24 indices.
        EXPECT_EQ(writer.SideIndexCount(), c.vertices > 0 ? 24 : 0);
    }
}

// With nothing registered the merged mesh is empty, its renderer off and the coverage 0; a hook
// body fills the three submeshes and turns the renderer on.
TEST_F(LongNoteBodyTest, MergedBatchFollowsItsBodies) {
    auto& hooks = Engine::GameObject::Create("Hooks").AddComponent<HookBodyMeshBuilder>();
    hooks.bodySprite = body_;
    hooks.lineSprite = line_;
    auto& slides = Engine::GameObject::Create("Slides").AddComponent<SlideBodyMeshBuilder>();
    slides.bodyTexture = body_;
    slides.lineTexture = line_;
    Engine::Material& material =
        Engine::Material::Create(Engine::Shader::Find("Unlit/Transparent"), "LongNote");
    auto& batch = LongNoteMeshBuilder::Create(material, atlas_, hooks, slides, nullptr);
    batch.Build();
    EXPECT_EQ(batch.Writer().VertexCount(), 0);
    // The qualified call reads the flag through Component's own Enabled, even where the renderer
    // type declares a function of the same name.
    EXPECT_FALSE(batch.GetRenderer()->Component::Enabled());
    EXPECT_EQ(NoteRenderFeature::Coverage, 0.0f);
    EXPECT_EQ(NoteRenderFeature::ScreenRect, Engine::Vector4::Zero());

    Notes::HookNote hook;
    hook.Body().length = 10.0f;
    hook.Body().near = 5.0f;
    hook.Body().alpha = 1.0f;
    hooks.Register(hook);
    batch.Build();
    EXPECT_GT(batch.Writer().VertexCount(), 0);
    EXPECT_TRUE(batch.GetRenderer()->Component::Enabled());
    // The assertion stops the test before GetSubMesh is called with an index that may not exist.
    ASSERT_EQ(batch.GetMesh()->SubMeshCount(), 3);
    // Submesh 1 holds the top face, one quad of 6 indices; submesh 0 holds the four sides, 24
    // indices.
    EXPECT_EQ(batch.GetMesh()->GetSubMesh(1).index_count, 6);
    EXPECT_EQ(batch.GetMesh()->GetSubMesh(0).index_count, 24);
}

// The merged batch with a camera looking down the track and a node sprite of 16 x 8 pixels with a
// 4-pixel border on the atlas page.
class NodeSpriteTest : public LongNoteBodyTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, because the node sprite uses body_'s texture and is
        // added to atlas_.
        LongNoteBodyTest::SetUp();
        Engine::GameObject& camera = Engine::GameObject::Create("Camera");
        camera.GetTransform().SetPosition({0.0f, 5.0f, -10.0f});
        camera.AddComponent<Engine::Camera>().SetMain(true);
        // At 8 pixels per unit the sprite measures 2 x 1 units around its centre, and each 4-pixel
        // border is 0.5 units wide. The positions and cell widths expected in the tests below rest
        // on these numbers.
        node_ = &Engine::Sprite::Create("Node", body_->GetTexture(), {0.0f, 32.0f, 16.0f, 8.0f}, {0.5f, 0.5f},
                                        8.0f, {4.0f, 0.0f, 4.0f, 0.0f});
        atlas_->Add(*node_);
        auto& hooks = Engine::GameObject::Create("Hooks").AddComponent<HookBodyMeshBuilder>();
        hooks.bodySprite = body_;
        hooks.lineSprite = line_;
        auto& slides = Engine::GameObject::Create("Slides").AddComponent<SlideBodyMeshBuilder>();
        slides.bodyTexture = body_;
        slides.lineTexture = line_;
        Engine::Material& material =
            Engine::Material::Create(Engine::Shader::Find("Unlit/Transparent"), "LongNote");
        batch_ = &LongNoteMeshBuilder::Create(material, atlas_, hooks, slides, nullptr);
        view_ = &Engine::GameObject::Create("View").GetTransform();
    }

    Engine::SpriteRenderer& Renderer(Engine::Vector3 position) {
        Engine::GameObject& object = Engine::GameObject::Create("Sprite");
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSprite(node_);
        // The sprite's own renderer is off, yet the batch must still write it; only an inactive
        // object keeps a sprite out of the mesh.
        renderer.SetEnabled(false);
        return renderer;
    }

    Engine::Sprite* node_ = nullptr;
    LongNoteMeshBuilder* batch_ = nullptr;
    // Serves only as the key under which a test registers and unregisters its node sprites.
    Engine::Component* view_ = nullptr;
};

// Node sprites alone: their quads land in the body submesh with atlas UVs of the page, the screen
// rectangle covers them, and the coverage (bodies only) stays 0.
TEST_F(NodeSpriteTest, SpritesWithoutBodiesAreWrittenButDoNotCover) {
    Engine::SpriteRenderer& simple = Renderer({0.0f, 0.0f, 10.0f});
    batch_->RegisterNode(*view_, {&simple, nullptr, nullptr, nullptr});
    // The same key a second time must not add a second entry; the 4 vertices checked below also
    // show that the sprite was written once.
    batch_->RegisterNode(*view_, {&simple, nullptr, nullptr, nullptr});
    EXPECT_EQ(batch_->RegisteredNodeCount(), 1);
    batch_->Build();
    const MergedMeshWriter& writer = batch_->Writer();
    ASSERT_EQ(writer.VertexCount(), 4);
    EXPECT_EQ(writer.BodyIndexCount(), 6);
    EXPECT_EQ(NoteRenderFeature::Coverage, 0.0f);
    EXPECT_GT(NoteRenderFeature::ScreenRect.z, NoteRenderFeature::ScreenRect.x);
    // The renderer follows what was written, not the coverage, so it is on here although the
    // coverage is 0.
    EXPECT_TRUE(batch_->GetRenderer()->Component::Enabled());
    // Corner 3 (top right): the sprite's own atlas UV, parameter v = 1, plain-vertex kind 2.
    const MergedVertex& corner = writer.Vertex(3);
    // The sprite's right edge is at pixel 0 + 16 and its top edge at 32 + 8, on a page of 64
    // pixels: u = 0.25 and v = 0.625.
    EXPECT_NEAR(corner.uv0.x, 16.0f / 64.0f, 1e-5f);
    EXPECT_NEAR(corner.uv0.y, 40.0f / 64.0f, 1e-5f);
    EXPECT_NEAR(corner.uv0.z, 1.0f, 1e-5f);
    EXPECT_EQ(corner.uv1.w, 2.0f);
    // Half the width of 2 units to the right of the sprite's position at x = 0.
    EXPECT_NEAR(corner.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.position.z, 10.0f, 1e-5f);

    batch_->UnregisterNode(*view_);
    // Unregistering shows in the mesh only after the next Build, which must also turn the renderer
    // off.
    batch_->Build();
    EXPECT_EQ(batch_->Writer().VertexCount(), 0);
    EXPECT_FALSE(batch_->GetRenderer()->Component::Enabled());
}

// Sliced sprites become their 9-slice cells (3 with a border only across, borders shrunk together
// when the size is narrower than both), tinted by the renderer; inactive objects are skipped.
TEST_F(NodeSpriteTest, SlicedCellsColoursAndInactiveSprites) {
    struct Case {
        float width;
        int quads;
        float left_cell_width;
    };
    // At width 3 the cells are 0.5, 2 and 0.5 wide. At width 0.5 the borders would need 1.0, so
    // both shrink by half to 0.25; no middle is left and only two quads remain.
    for (const Case& c : {Case{3.0f, 3, 0.5f}, Case{0.5f, 2, 0.25f}}) {
        SCOPED_TRACE(c.width);
        Engine::SpriteRenderer& sliced = Renderer({0.0f, 0.0f, 10.0f});
        sliced.SetDrawMode(Engine::SpriteDrawMode::Sliced);
        sliced.SetSize({c.width, 1.0f});
        sliced.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
        Engine::SpriteRenderer& hidden = Renderer({0.0f, 0.0f, 10.0f});
        hidden.GetGameObject().SetActive(false);
        // The sprite renderer itself is the key here, which shows that the key can be one of the
        // registered sprites. The hidden one is listed too and must add no vertices.
        batch_->RegisterNode(sliced, {&sliced, &hidden, nullptr, nullptr});
        batch_->Build();
        const MergedMeshWriter& writer = batch_->Writer();
        ASSERT_EQ(writer.VertexCount(), 4 * c.quads);
        // Vertices 0 and 1 are the two ends of the leftmost cell's edge, so their distance in x is
        // the width of that cell.
        EXPECT_NEAR(writer.Vertex(1).position.x - writer.Vertex(0).position.x, c.left_cell_width, 1e-5f);
        // Colours pass through 8 bits: 0.5 * 255 = 127.5 is stored as 128, so the alpha read back
        // is slightly above 0.5.
        EXPECT_NEAR(writer.Vertex(0).color.w, 128.0f / 255.0f, 1e-5f);
        // Without this the next case would also count the quads of this one.
        batch_->UnregisterNode(sliced);
    }
}

// Sprites are written by sorting order first, then farther first, then in registration order.
TEST_F(NodeSpriteTest, SpritesAreWrittenBackToFrontWithinTheirOrder) {
    Engine::SpriteRenderer& near = Renderer({0.0f, 0.0f, 5.0f});
    Engine::SpriteRenderer& far = Renderer({0.0f, 0.0f, 50.0f});
    Engine::SpriteRenderer& front = Renderer({0.0f, 0.0f, 80.0f});
    front.SetSortingOrder(1);
    // Registration order differs from the expected order on purpose. Within order 0 the sprite at
    // 50 comes before the one at 5; the one at 80 is the farthest, but its order 1 puts it last.
    batch_->RegisterNode(*view_, {&front, &near, &far, nullptr});
    batch_->Build();
    const MergedMeshWriter& writer = batch_->Writer();
    ASSERT_EQ(writer.VertexCount(), 12);
    // Each sprite takes four vertices, so 0, 4 and 8 are the first vertices of the three quads.
    EXPECT_NEAR(writer.Vertex(0).position.z, 50.0f, 1e-4f);
    EXPECT_NEAR(writer.Vertex(4).position.z, 5.0f, 1e-4f);
    EXPECT_NEAR(writer.Vertex(8).position.z, 80.0f, 1e-4f);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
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
        body_ = &Engine::Sprite::Create("Body", &page, {0.0f, 0.0f, 32.0f, 32.0f}, {0.5f, 0.0f});
        line_ = &Engine::Sprite::Create("Line", &page, {32.0f, 0.0f, 32.0f, 32.0f}, {0.5f, 0.0f});
        atlas_->Add(*body_);
        atlas_->Add(*line_);
    }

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
    slide.RecomputePosition(IdentityTimeline{});
    slide.BuildPolyline();
    const int rows = static_cast<int>(slide.EdgePoints().size() / 2);
    ASSERT_GT(rows, 10);

    auto& builder = Engine::GameObject::Create("Slides").AddComponent<SlideBodyMeshBuilder>();
    builder.bodyTexture = body_;
    builder.lineTexture = line_;
    builder.Register(slide);
    NoteAtlasCache cache(atlas_);
    struct Case {
        const char* name;
        float depth;
        int caps;
    };
    for (const Case& c : {Case{"whole", -10.0f, 2}, Case{"near rows cut", -50.0f, 1},
                          Case{"far rows cut", 50.0f, 1}, Case{"all behind", -500.0f, 0}}) {
        slide.Body().depth = c.depth;
        MergedMeshWriter writer;
        builder.Emit(writer, cache, Engine::Matrix4x4::Identity());
        const int written_rows = writer.VertexCount() / 6;
        EXPECT_EQ(writer.VertexCount() % 6, 0) << c.name;
        if (c.caps == 0) {
            EXPECT_EQ(writer.VertexCount(), 0) << c.name;
        } else {
            EXPECT_LT(written_rows, c.caps == 2 ? rows + 1 : rows) << c.name;
        }
        const int pairs = writer.BodyIndexCount() / 6;
        EXPECT_EQ(writer.SideIndexCount(), 12 * pairs + 6 * c.caps) << c.name;
        for (int k = 0; k < writer.SideIndexCount(); ++k) {
            EXPECT_LT(static_cast<int>(writer.SideIndices()[k]), writer.VertexCount()) << c.name;
        }
        for (int k = 0; k < writer.BodyIndexCount(); ++k) {
            EXPECT_LT(static_cast<int>(writer.BodyIndices()[k]), writer.VertexCount()) << c.name;
        }
    }

    // Without thickness there is no side geometry.
    builder.thickness = 0.0f;
    slide.Body().depth = 0.0f;
    MergedMeshWriter flat;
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
    builder.Register(hook);
    EXPECT_EQ(builder.RegisteredCount(), 1);
    NoteAtlasCache cache(atlas_);
    struct Case {
        float length, start_cap, end_cap;
        int vertices;
    };
    for (const Case& c : {Case{1.0f, 0.5205f, 0.5205f, 0}, Case{10.0f, 0.5205f, 1.25f, 4 + 16}}) {
        hook.Body().length = c.length;
        hook.Body().start_cap = c.start_cap;
        hook.Body().end_cap = c.end_cap;
        hook.Body().alpha = 0.6f;
        MergedMeshWriter writer;
        builder.Emit(writer, cache, Engine::Matrix4x4::Identity());
        EXPECT_EQ(writer.VertexCount(), c.vertices) << c.length;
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
    ASSERT_EQ(batch.GetMesh()->SubMeshCount(), 3);
    EXPECT_EQ(batch.GetMesh()->GetSubMesh(1).index_count, 6);
    EXPECT_EQ(batch.GetMesh()->GetSubMesh(0).index_count, 24);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

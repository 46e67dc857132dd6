/*
 * Builds small canvases through the UI fixture and checks the resulting geometry at two levels.
 * The first test lays out a whole canvas with UpdateCanvases, then has its batcher build, and
 * reads the batches and screen-space vertices. The second skips the canvas update and the batcher
 * and reads one image's own mesh, whose positions are local to its rectangle.
 */
#include "UiTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

namespace Engine::Testing {
namespace {

using CanvasBatcherTest = UiTest;

// Runs of graphics with one material share a draw; a label between two images splits them;
// vertices are in screen pixels with the group's alpha and the mask's box and softness.
TEST_F(CanvasBatcherTest, BatchesRunsOfOneMaterial) {
    Canvas& canvas = MakeCanvas("Canvas");
    Texture2D& texture = Texture2D::Create("Atlas", 4, 4);
    Sprite& sprite = Sprite::Create("Tile", &texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    RectTransform& panel = MakeRect("Panel", canvas.GetTransform(), {0, 0}, {400, 200});
    // Group and mask sit on the panel, which draws nothing itself; their effect is read below from
    // the vertices of its child images.
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    panel.GetGameObject().AddComponent<RectMask>().SetSoftness({10, 0});
    for (const char* name : {"First", "Second"})
        MakeRect(name, panel, {0, 0}, {50, 50}).GetGameObject().AddComponent<Image>().SetSprite(&sprite);
    MakeRect("Caption", panel, {0, 0}, {300, 60}).GetGameObject().AddComponent<Label>().SetText("Hi");
    // Shares its sprite with the first two images, but joining their draw would put it beneath the
    // caption, so it needs a run of its own.
    MakeRect("Third", panel, {100, 0}, {50, 50}).GetGameObject().AddComponent<Image>().SetSprite(&sprite);
    UpdateCanvases();
    CanvasBatcher& batcher = canvas.Batcher();
    batcher.Build(canvas);
    // The panel has no graphic; images, label, image: three runs.
    ASSERT_EQ(batcher.Batches().size(), 3u);
    // Two quads of two triangles each: 2 * 6 = 12 indices.
    EXPECT_EQ(batcher.Batches()[0].index_count, 12);
    EXPECT_EQ(batcher.Batches()[0].material, batcher.Batches()[2].material);
    EXPECT_NE(batcher.Batches()[0].material, batcher.Batches()[1].material);
    const CanvasBatcher::Vertex& corner = batcher.Vertices()[0];
    EXPECT_EQ(corner.position, Vector3(960 - 25, 540 - 25, 0));
    // Half of 255 is 127.5, so the conversion has to round up, not truncate to 127.
    EXPECT_EQ(corner.color.a, 128);
    // The 400 x 200 panel centred on (960, 540), as min x, min y, max x, max y.
    EXPECT_EQ(corner.clip, Vector4(760, 440, 1160, 640));
    EXPECT_EQ(corner.softness, Vector2(10, 0));
    EXPECT_EQ(batcher.GetMesh()->SubMeshCount(), 3);
}

// Sliced images keep their border and stretch the middle; filled ones draw their share from the
// chosen origin with the texture cut to match.
TEST_F(CanvasBatcherTest, ImageTypesShapeTheirGeometry) {
    Canvas& canvas = MakeCanvas("Canvas");
    Texture2D& texture = Texture2D::Create("Frame", 30, 30);
    Sprite& sprite =
        Sprite::Create("Frame", &texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 100.0f, {10, 10, 10, 10});
    Image& image =
        MakeRect("Frame", canvas.GetTransform(), {0, 0}, {200, 100}).GetGameObject().AddComponent<Image>();
    image.SetSprite(&sprite);
    image.SetType(Image::Type::Sliced);
    const VertexHelper& sliced = image.GetMesh();
    // Borders of 10 cut the 30 x 30 sprite into a 3 x 3 grid, the middle cell included.
    EXPECT_EQ(sliced.Indices().size(), 9u * 6u);
    float min_x = 1e9f, max_x = -1e9f;
    for (const UIVertex& vertex : sliced.Vertices()) {
        min_x = std::min(min_x, vertex.position.x);
        max_x = std::max(max_x, vertex.position.x);
    }
    EXPECT_NEAR(min_x, -100, 1e-3f);
    EXPECT_NEAR(max_x, 100, 1e-3f);

    // A quarter of the 200 width is 50 and of the 100 height is 25, so End covers x 50 to 100 with
    // u 0.75 to 1.
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        Vector2 min, max, uv_min, uv_max;
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Start, {-100, -50}, {-50, 50}, {0, 0}, {0.25f, 1}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::End, {50, -50}, {100, 50}, {0.75f, 0}, {1, 1}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Start, {-100, -50}, {100, -25}, {0, 0}, {1, 0.25f}},
    };
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method, c.origin);
        const VertexHelper& filled = image.GetMesh();
        // Vertices 0 and 2 are opposite corners, minimum and maximum; a wrong count must stop here
        // before they are indexed.
        ASSERT_EQ(filled.Vertices().size(), 4u);
        ExpectNear({filled.Vertices()[0].position.x, filled.Vertices()[0].position.y}, c.min);
        ExpectNear({filled.Vertices()[2].position.x, filled.Vertices()[2].position.y}, c.max);
        ExpectNear(filled.Vertices()[0].uv, c.uv_min);
        ExpectNear(filled.Vertices()[2].uv, c.uv_max);
    }
    // An empty fill gives no vertices at all, not a quad of zero width.
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(image.GetMesh().Vertices().empty());
}

}  // namespace
}  // namespace Engine::Testing

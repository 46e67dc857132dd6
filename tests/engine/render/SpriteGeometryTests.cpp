#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace Engine {
namespace {

class SpriteGeometryTest : public Testing::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A 100 x 50 pixel sprite in the upper right of a 200 x 100 atlas, 100 pixels per unit.
        texture_ = &Texture2D::Create("Atlas", 200, 100);
        sprite_ =
            &Sprite::Create("Judge Line", texture_, {100, 50, 100, 50}, {0.5f, 0.5f}, 100.0f, {10, 5, 20, 5});
    }
    void TearDown() override {
        Object::DestroyImmediate(*sprite_);
        Object::DestroyImmediate(*texture_);
        RenderTest::TearDown();
    }

    std::vector<float> Column(const std::vector<SpriteVertex>& vertices, bool x) const {
        std::vector<float> values;
        for (const SpriteVertex& vertex : vertices) {
            const float value = x ? vertex.position.x : vertex.position.y;
            bool seen = false;
            for (float v : values)
                seen = seen || std::abs(v - value) < 1e-5f;
            if (!seen)
                values.push_back(value);
        }
        std::sort(values.begin(), values.end());
        return values;
    }

    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    std::vector<SpriteVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// A simple sprite is its own quad at native size around the pivot, sampling its atlas rect.
TEST_F(SpriteGeometryTest, SimpleIsTheNativeQuad) {
    SpriteGeometry::Write(*sprite_, {}, vertices_, indices_);
    ASSERT_EQ(vertices_.size(), 4u);
    EXPECT_EQ(indices_.size(), 6u);
    EXPECT_EQ(vertices_[0].position, Vector3(-0.5f, -0.25f, 0.0f));
    EXPECT_EQ(vertices_[3].position, Vector3(0.5f, 0.25f, 0.0f));
    EXPECT_EQ(vertices_[0].uv, Vector2(0.5f, 0.5f));
    EXPECT_EQ(vertices_[3].uv, Vector2(1.0f, 1.0f));
}

struct SlicedCase {
    const char* name;
    Vector2 size;
    int cells;
    std::vector<float> xs;
    std::vector<float> ys;
};

// Sliced drawing keeps the borders at their world size (border pixels / pixels per unit), shrinks
// both borders of an axis together when the size is smaller than they are, and leaves out the
// cells that end up with no extent.
TEST_F(SpriteGeometryTest, SlicedKeepsBordersAndDropsEmptyCells) {
    const std::vector<SlicedCase> cases = {
        {"wide", {4.0f, 1.0f}, 9, {-2.0f, -1.9f, 1.8f, 2.0f}, {-0.5f, -0.45f, 0.45f, 0.5f}},
        // Borders of 0.1 + 0.2 in 0.15: scaled by one half, no middle column.
        {"narrower than the borders",
         {0.15f, 1.0f},
         6,
         {-0.075f, -0.025f, 0.075f},
         {-0.5f, -0.45f, 0.45f, 0.5f}},
        {"zero width", {0.0f, 1.0f}, 0, {}, {}},
    };
    for (const SlicedCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteGeometry::Write(*sprite_, {SpriteDrawMode::Sliced, c.size}, vertices_, indices_);
        EXPECT_EQ(vertices_.size(), static_cast<std::size_t>(c.cells) * 4);
        EXPECT_EQ(indices_.size(), static_cast<std::size_t>(c.cells) * 6);
        const std::vector<float> xs = Column(vertices_, true);
        const std::vector<float> ys = Column(vertices_, false);
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-5f);
        ASSERT_EQ(ys.size(), c.ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], c.ys[i], 1e-5f);
    }
}

// The border cells sample exactly the border pixels of the atlas rect: the left column spans
// u from the rect's left edge to 10 pixels in.
TEST_F(SpriteGeometryTest, SlicedCellsSampleTheirAtlasPixels) {
    SpriteGeometry::Write(*sprite_, {SpriteDrawMode::Sliced, {4.0f, 1.0f}}, vertices_, indices_);
    // Cells run row by row from the bottom left; cell 0 is the bottom-left corner.
    EXPECT_NEAR(vertices_[0].uv.x, 100.0f / 200.0f, 1e-6f);
    EXPECT_NEAR(vertices_[3].uv.x, 110.0f / 200.0f, 1e-6f);
    EXPECT_NEAR(vertices_[0].uv.y, 50.0f / 100.0f, 1e-6f);
    EXPECT_NEAR(vertices_[3].uv.y, 55.0f / 100.0f, 1e-6f);
    // Cell 8 is the top-right corner.
    EXPECT_NEAR(vertices_[8 * 4].uv.x, 180.0f / 200.0f, 1e-6f);
    EXPECT_NEAR(vertices_[8 * 4 + 3].uv.x, 1.0f, 1e-6f);
}

// A sprite without a border is drawn as one stretched cell, and flips mirror the positions.
TEST_F(SpriteGeometryTest, BorderlessSlicedIsOneCellAndFlipsMirror) {
    Sprite& plain = Sprite::Create("Plain", texture_, {0, 0, 100, 100}, {0.0f, 0.0f});
    SpriteGeometryOptions options{SpriteDrawMode::Sliced, {3.0f, 2.0f}};
    options.flip_x = true;
    SpriteGeometry::Write(plain, options, vertices_, indices_);
    ASSERT_EQ(vertices_.size(), 4u);
    EXPECT_EQ(vertices_[3].position, Vector3(-3.0f, 2.0f, 0.0f));
    EXPECT_EQ(vertices_[3].uv, Vector2(0.5f, 1.0f));
    Object::DestroyImmediate(plain);
}

}  // namespace
}  // namespace Engine

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Font.h"
#include "engine/text/FontLocator.h"
#include "engine/text/SdfAtlas.h"

namespace Engine {
namespace {

// Every code point of text is covered by the face fontconfig finds for it, for the Mandarin and
// Japanese the game shows, and a Latin family resolves to a face with Latin letters.
TEST(FontLocatorTest, FindsFacesCoveringCjkAndLatinText) {
    for (std::u32string_view text : {std::u32string_view(U"中文"), std::u32string_view(U"日本語"),
                                     std::u32string_view(U"ひらがなカタカナ")}) {
        std::optional<FontFaceSource> source = FontLocator::FindFaceFor(text);
        ASSERT_TRUE(source.has_value());
        std::unique_ptr<FontFace> face = FontFace::Open(*source, 32);
        ASSERT_NE(face, nullptr);
        for (char32_t code_point : text)
            EXPECT_TRUE(face->HasGlyph(code_point))
                << source->family << " lacks U+" << std::hex << static_cast<unsigned>(code_point);
    }
    std::optional<FontFaceSource> sans = FontLocator::FindFamily("sans");
    ASSERT_TRUE(sans.has_value());
    std::unique_ptr<FontFace> face = FontFace::Open(*sans, 32);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->HasGlyph(U'A'));
}

// A Latin font asked for a CJK character opens the system's CJK face once, renders the glyph
// into its own atlas, and reuses that face for the next CJK character.
TEST(FontTest, FallsBackToASystemFaceForCjk) {
    std::unique_ptr<Font> font = Font::Load("Latin", "DejaVu Sans");
    ASSERT_NE(font, nullptr);
    ASSERT_FALSE(font->PrimaryFace().HasGlyph(U'中'));
    const Glyph& zhong = font->GetGlyph(U'中');
    EXPECT_FALSE(zhong.IsBlank());
    EXPECT_GT(zhong.advance, 0.0f);
    ASSERT_EQ(font->FaceCount(), 2u);
    EXPECT_TRUE(font->Face(1).HasGlyph(U'語'));
    font->GetGlyph(U'語');
    EXPECT_EQ(font->FaceCount(), 2u);
    // The same glyph comes from the cache, not a second rendering.
    EXPECT_EQ(&font->GetGlyph(U'中'), &zhong);
}

// Explicit fallback fonts are searched before the system, and a cycle among them ends: a code
// point no face has gives the missing-glyph box.
TEST(FontTest, SearchesFallbackFontsOnceEachBeforeTheSystem) {
    std::unique_ptr<Font> latin = Font::Load("Latin", "DejaVu Sans");
    std::optional<FontFaceSource> cjk_source = FontLocator::FindFaceFor(U"中文");
    ASSERT_TRUE(cjk_source.has_value());
    std::unique_ptr<Font> cjk = Font::Load("CJK", *cjk_source);
    ASSERT_NE(latin, nullptr);
    ASSERT_NE(cjk, nullptr);
    latin->SetSystemFallback(false);
    cjk->SetSystemFallback(false);
    latin->FallbackFonts().push_back(cjk.get());
    cjk->FallbackFonts().push_back(latin.get());

    EXPECT_FALSE(latin->GetGlyph(U'文').IsBlank());
    EXPECT_EQ(latin->FaceCount(), 1u);
    const Glyph& missing = latin->GetGlyph(char32_t{0x10FFFD});
    EXPECT_GT(missing.advance, 0.0f);
}

// The distance field is bright inside the outline and dark outside: the middle of a solid bar
// ("l") is above the edge value, the padding around it below.
TEST(FontTest, RendersASignedDistanceField) {
    std::unique_ptr<Font> font = Font::Load("Latin", "DejaVu Sans");
    ASSERT_NE(font, nullptr);
    const Glyph& glyph = font->GetGlyph(U'l');
    ASSERT_FALSE(glyph.IsBlank());
    const SdfAtlas& atlas = font->Atlas();
    auto at = [&](int x, int y) { return atlas.Pixels()[static_cast<std::size_t>(y) * atlas.Width() + x]; };
    const AtlasRegion& r = glyph.region;
    EXPECT_GT(at(r.x + r.width / 2, r.y + r.height / 2), 128);
    EXPECT_LT(at(r.x, r.y), 64);
    EXPECT_LT(at(r.x + r.width - 1, r.y + r.height - 1), 64);
}

// Blocks keep their pixels and never overlap while the atlas doubles to make room for them.
TEST(SdfAtlasTest, GrowsAndKeepsEveryBlock) {
    SdfAtlas atlas;
    std::vector<AtlasRegion> regions;
    std::vector<std::uint8_t> block(40 * 30);
    for (int i = 0; i < 200; ++i) {
        std::fill(block.begin(), block.end(), static_cast<std::uint8_t>(i + 1));
        std::optional<AtlasRegion> region = atlas.Add(40, 30, block.data(), 40);
        ASSERT_TRUE(region.has_value());
        regions.push_back(*region);
    }
    EXPECT_GT(atlas.Width() * atlas.Height(), SdfAtlas::kInitialSize * SdfAtlas::kInitialSize);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const AtlasRegion& r = regions[i];
        ASSERT_LE(r.x + r.width, atlas.Width());
        ASSERT_LE(r.y + r.height, atlas.Height());
        for (int y = r.y; y < r.y + r.height; y += 7)
            for (int x = r.x; x < r.x + r.width; x += 7)
                ASSERT_EQ(atlas.Pixels()[static_cast<std::size_t>(y) * atlas.Width() + x], i + 1)
                    << "block " << i << " was overwritten";
    }
}

}  // namespace
}  // namespace Engine

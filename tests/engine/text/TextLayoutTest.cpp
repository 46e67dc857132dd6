#include <gtest/gtest.h>

#include "bench/support/CountingAllocator.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { font_ = Font::Load("Latin", "DejaVu Sans").release(); }
    static void TearDownTestSuite() { std::unique_ptr<Font>(font_).reset(); }

    // The unwrapped width of text at the settings' size.
    static float WidthOf(std::string_view text, const TextSettings& settings) {
        TextLayout layout;
        layout.Build(*font_, text, settings, Rect(0, 0, 10000, 10000));
        return layout.PreferredWidth();
    }

    static Font* font_;
};
Font* TextLayoutTest::font_ = nullptr;

// Lines break at the last space that fits, between CJK characters, at hard line breaks, and
// inside a word only when the word alone is wider than the rectangle.
TEST_F(TextLayoutTest, WrapsToTheRectangleWidth) {
    TextSettings settings;
    settings.font_size = 30.0f;
    const float word = WidthOf("abcd", settings);
    const float space = WidthOf("a b", settings) - WidthOf("ab", settings);
    const float han = WidthOf("中", settings);
    struct Case {
        const char* text;
        float width;
        int lines;
    } cases[] = {
        {"abcd abcd abcd", word * 2 + space + 1, 2},
        {"abcd abcd abcd", word * 3 + space * 2 + 1, 1},
        {"abcd abcd abcd", word + 1, 3},
        {"abcdabcd", word + 1, 2},
        {"中文中文中文", han * 2.5f, 3},
        {"abcd中文", word + han + 1, 2},
        {"ab\ncd\n\nef", 1000, 4},
    };
    for (const Case& c : cases) {
        TextLayout layout;
        layout.Build(*font_, c.text, settings, Rect(0, 0, c.width, 500));
        EXPECT_EQ(layout.LineCount(), c.lines) << c.text << " in " << c.width;
        EXPECT_NEAR(layout.PreferredHeight(), c.lines * font_->LineHeight() * 30.0f / Font::kSamplePixelSize,
                    1e-3f)
            << c.text;
    }
}

// The preferred width is the widest unwrapped line, whatever the rectangle, and character
// spacing adds to every character's advance.
TEST_F(TextLayoutTest, PreferredWidthIgnoresWrapping) {
    TextSettings settings;
    settings.font_size = 40.0f;
    const float long_line = WidthOf("long line", settings);
    TextLayout layout;
    layout.Build(*font_, "long line\nx", settings, Rect(0, 0, 20, 20));
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), long_line);
    EXPECT_GT(layout.LineCount(), 2);

    settings.character_spacing = 10.0f;
    EXPECT_NEAR(WidthOf("abc", settings) - WidthOf("abc", TextSettings{.font_size = 40.0f}), 3 * 4.0f, 1e-3f);
}

// Each alignment puts the text's ink against the matching edge or centre of the rectangle.
TEST_F(TextLayoutTest, AlignsInsideTheRectangle) {
    const Rect rect(100, 50, 600, 300);
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float expected_x;  // where the ink's horizontal reference lies
        float expected_y;
    } cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, rect.XMin(), rect.YMax()},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, rect.Center().x, rect.Center().y},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, rect.XMax(), rect.YMin()},
    };
    for (const Case& c : cases) {
        TextSettings settings{.font_size = 48.0f, .horizontal = c.horizontal, .vertical = c.vertical};
        TextLayout layout;
        layout.Build(*font_, "Hello", settings, rect);
        ASSERT_EQ(layout.Quads().size(), 5u);
        float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
        for (const GlyphQuad& quad : layout.Quads()) {
            min_x = std::min(min_x, quad.min.x);
            max_x = std::max(max_x, quad.max.x);
            min_y = std::min(min_y, quad.min.y);
            max_y = std::max(max_y, quad.max.y);
        }
        // Quads carry the field's spread beyond the ink, hence the tolerance.
        const float x = c.horizontal == HorizontalAlignment::Left    ? min_x
                        : c.horizontal == HorizontalAlignment::Right ? max_x
                                                                     : (min_x + max_x) / 2;
        EXPECT_NEAR(x, c.expected_x, 12.0f) << static_cast<int>(c.horizontal);
        const float line = font_->LineHeight();
        if (c.vertical == VerticalAlignment::Top)
            EXPECT_NEAR(max_y, c.expected_y, line * 0.4f);
        else if (c.vertical == VerticalAlignment::Bottom)
            EXPECT_NEAR(min_y, c.expected_y, line * 0.4f);
        else
            EXPECT_NEAR((min_y + max_y) / 2, c.expected_y, line * 0.3f);
    }
}

// Colour tags tint what they enclose and nest; unknown tags and broken colours show as text;
// with rich text off every character shows.
TEST_F(TextLayoutTest, AppliesColourTags) {
    const Color red(1, 0, 0, 1);
    const Color green_half(0, 1, 0, 0.5f);
    TextSettings settings;
    TextLayout layout;
    layout.Build(*font_, "<color=#FF0000>a<color=#00FF0080>b</color>c</color>d", settings,
                 Rect(0, 0, 1000, 100));
    ASSERT_EQ(layout.Quads().size(), 4u);
    const Color expected[] = {red, green_half, red, Color::White()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(layout.Quads()[i].color.r, expected[i].r) << i;
        EXPECT_FLOAT_EQ(layout.Quads()[i].color.g, expected[i].g) << i;
        EXPECT_NEAR(layout.Quads()[i].color.a, expected[i].a, 1e-2f) << i;
    }
    layout.Build(*font_, "<b>x<color=#XYZ>y", settings, Rect(0, 0, 1000, 100));
    EXPECT_EQ(layout.Quads().size(), 17u);
    settings.rich_text = false;
    layout.Build(*font_, "<color=#FF0000>a", settings, Rect(0, 0, 1000, 100));
    EXPECT_EQ(layout.Quads().size(), 16u);
}

// Truncation keeps the lines that fit the height (always the first); overflow keeps them all.
TEST_F(TextLayoutTest, TruncatesLinesBelowTheRectangle) {
    const float line = font_->LineHeight() * 36.0f / Font::kSamplePixelSize;
    struct Case {
        TextOverflow overflow;
        float height;
        int lines;
    } cases[] = {
        {TextOverflow::Truncate, line * 2.5f, 2},
        {TextOverflow::Truncate, line * 0.5f, 1},
        {TextOverflow::Overflow, line * 0.5f, 4},
    };
    for (const Case& c : cases) {
        TextLayout layout;
        layout.Build(*font_, "a\nb\nc\nd", TextSettings{.overflow = c.overflow}, Rect(0, 0, 500, c.height));
        EXPECT_EQ(layout.LineCount(), c.lines);
    }
}

// Once a text's glyphs are cached, building it again (or a text of the same length) allocates
// nothing.
TEST_F(TextLayoutTest, RebuildingMakesNoAllocation) {
    TextLayout layout;
    const TextSettings settings{.font_size = 24.0f, .horizontal = HorizontalAlignment::Center};
    layout.Build(*font_, "Score 0012345 中文 日本語", settings, Rect(0, 0, 300, 200));
    const Bench::AllocationScope allocations;
    layout.Build(*font_, "Score 0012345 中文 日本語", settings, Rect(0, 0, 300, 200));
    layout.Build(*font_, "Score 0054321 文中 語本日", settings, Rect(0, 0, 300, 200));
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace Engine

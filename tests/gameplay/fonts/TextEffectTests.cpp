/*
 * Checks TextEffect as a hash key, where equality and std::hash must agree, and checks the queries
 * that tell which effects are switched on. Both start from effects made by Glow, None or default
 * construction, with single fields then changed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

#include "gameplay/fonts/TextEffect.h"

namespace Lumivane::Fonts {
namespace {

// Equal effects are one key: -0 against 0, and NaN against NaN in any field, so a cache keyed by
// effects finds them again instead of growing.
TEST(TextEffectTest, EqualEffectsHashAlike) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TextEffect zero = TextEffect::Glow({1, 0, 0, 1}, 1.0f, 0.25f, 0.7f, 0.0f);
    TextEffect negative_zero = zero;
    negative_zero.glowOffset = -0.0f;
    TextEffect with_nan = zero;
    with_nan.underlaySoftness = nan;
    TextEffect other_nan = zero;
    // Differs from the quiet NaN in its bits, so hashing the raw float would split two effects
    // that compare equal.
    other_nan.underlaySoftness = -std::numeric_limits<float>::signaling_NaN();

    EXPECT_EQ(zero, negative_zero);
    // Plain float comparison would fail here, because NaN never equals itself.
    EXPECT_EQ(with_nan, with_nan);
    EXPECT_EQ(with_nan, other_nan);
    EXPECT_EQ(std::hash<TextEffect>{}(zero), std::hash<TextEffect>{}(negative_zero));
    EXPECT_EQ(std::hash<TextEffect>{}(with_nan), std::hash<TextEffect>{}(other_nan));

    std::unordered_set<TextEffect> keys{zero, negative_zero, with_nan, other_nan};
    // One key for the two zeros and one for the two NaNs.
    EXPECT_EQ(keys.size(), 2u);
    TextEffect changed = zero;
    changed.glowPower = 0.26f;
    EXPECT_NE(changed, zero);
    EXPECT_FALSE(keys.contains(changed));
}

TEST(TextEffectTest, Switches) {
    EXPECT_TRUE(TextEffect::None().IsNone());
    const TextEffect glow = TextEffect::Glow({0, 1, 0, 1}, 1.0f, 0.25f, 0.7f, 0.02f);
    EXPECT_TRUE(glow.HasGlow());
    EXPECT_FALSE(glow.HasOutline());
    EXPECT_EQ(glow.glowOuter, 1.0f);
    EXPECT_EQ(glow.glowPower, 0.25f);
    EXPECT_EQ(glow.glowInner, 0.7f);
    EXPECT_EQ(glow.glowOffset, 0.02f);
    TextEffect outline;
    // A width alone switches the outline on; the colour keeps its default.
    outline.outlineWidth = 0.1f;
    EXPECT_TRUE(outline.HasOutline());
    EXPECT_FALSE(outline.IsNone());
}

}  // namespace
}  // namespace Lumivane::Fonts

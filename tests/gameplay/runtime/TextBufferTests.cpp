#include <gtest/gtest.h>

#include "engine/base/NumberFormat.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "gameplay/runtime/TextBuffer.h"

namespace Lumivane::Gameplay::Runtime {
namespace {

class TextBufferTest : public Engine::Testing::CoreTest {};

// Texts reach the label as built; the character array starts at 16 and doubles until a long text
// fits, then keeps its size for shorter ones.
TEST_F(TextBufferTest, AppliesTextsAndGrowsByDoubling) {
    Engine::Label& label = Engine::GameObject::Create("Score").AddComponent<Engine::Label>();
    TextBuffer buffer;
    EXPECT_EQ(buffer.Capacity(), 16u);

    Engine::NumberFormat::Append(buffer.Builder(), 437500, "0000000");
    buffer.ApplyTo(label);
    EXPECT_EQ(label.Text(), "0437500");
    EXPECT_EQ(buffer.Capacity(), 16u);

    buffer.Builder().Clear();
    buffer.Builder().Append("a label of forty characters, give or tak");
    buffer.ApplyTo(label);
    EXPECT_EQ(label.Text(), "a label of forty characters, give or tak");
    EXPECT_EQ(buffer.Capacity(), 64u);

    buffer.Builder().Clear();
    buffer.Builder().Append("01:23");
    buffer.ApplyTo(label);
    EXPECT_EQ(label.Text(), "01:23");
    EXPECT_EQ(buffer.Capacity(), 64u);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Runtime

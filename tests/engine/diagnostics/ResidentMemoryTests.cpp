#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/diagnostics/ResidentMemory.h"

namespace Engine {
namespace {

// Touching 64 MiB of fresh memory raises the resident figure by most of it.
TEST(ResidentMemoryTest, FollowsTouchedPages) {
    constexpr std::size_t kSize = 64u << 20;
    const std::uint64_t before = ResidentMemory::Bytes();
    ASSERT_GT(before, 0u);
    auto block = std::make_unique<char[]>(kSize);
    std::memset(block.get(), 1, kSize);
    EXPECT_GT(ResidentMemory::Bytes(), before + kSize / 2);
    EXPECT_EQ(block[kSize / 2], 1);
}

}  // namespace
}  // namespace Engine

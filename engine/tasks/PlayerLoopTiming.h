#pragma once

// The points of the frame at which task continuations run: after the components' Update, after
// their LateUpdate, and at the end of the frame once rendering is done. Any thread.

#include <cstddef>

namespace Engine {

enum class PlayerLoopTiming { Update, LateUpdate, EndOfFrame };

inline constexpr std::size_t kPlayerLoopTimingCount = 3;

}  // namespace Engine

#pragma once

// The states of a slide segment's body, of its nodes and of a chain's highlight. Plain values; any
// thread.

namespace Lumivane::Gameplay::Notes {

enum class SlideBodyJudgeState : int { Default = 0, Active = 1, Grace1 = 2, Grace2 = 3, Failed = 4 };
enum class SlideNodeJudgeState : int { Pristine = 0, Pending = 1, Judged = 2 };
enum class SlideJudgeResult : int { None = 0, Success = 1, Error = 2 };
enum class SlideHighlightState : int { BeforeAttached = 0, Attached = 1, Detached = 2, LostFocus = 3 };
// A tip ends a chain (or starts it); mid nodes join two segments.
enum class SlideNodeType : int { Mid = 0, Tip = 1 };

}  // namespace Lumivane::Gameplay::Notes

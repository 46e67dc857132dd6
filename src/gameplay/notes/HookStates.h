#pragma once

// The states of a hook segment's head, body and ending, and its highlight. Plain values; any thread.

namespace Lumivane::Gameplay::Notes {

enum class HookHeadJudgeState : int { Pristine = 0, Judged = 1 };
enum class HookBodyJudgeState : int { Default = 0, Active = 1, Grace = 2, Failed = 3 };
enum class HookEndingJudgeState : int { Pristine = 0, Pending = 1, Activated = 2, Judged = 3 };
enum class HookJudgeResult : int { None = 0, Success = 1, Error = 2 };
enum class HookHighlightState : int {
    Null = 0,
    BeforeAttached = 1,
    Attached = 2,
    Detached = 3,
    LostFocus = 4
};
// An ending whose lanes differ must be flicked from the start lane to the end lane.
enum class HookEndingType : int { End = 0, EndFlick = 1 };

}  // namespace Lumivane::Gameplay::Notes

#pragma once
// Which banner a cleared play earns: every note judged without a miss, or every judgement at the
// best grade. Plain value; any thread.

namespace Lumivane::Gameplay::Clear {

enum class GameplayClearKind { FullCombo = 0, AllPrecise = 1 };

}  // namespace Lumivane::Gameplay::Clear

#pragma once

// The phase of a touch point within one judgement tick. Plain value; any thread.

namespace Lumivane::Gameplay::Notes {

enum class InputPhase : int { Down = 0, Update = 1, Up = 2, Stationary = 3 };

}  // namespace Lumivane::Gameplay::Notes

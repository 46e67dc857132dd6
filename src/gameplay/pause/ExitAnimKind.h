#pragma once
// Which button closed the pause menu, so its exit animation keeps that button in place.

namespace Lumivane::Gameplay::Pause {

enum class ExitAnimKind { Resume = 0, Retry = 1 };

}  // namespace Lumivane::Gameplay::Pause

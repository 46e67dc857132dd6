#pragma once
// The pieces of the pause menu that its animator moves, handed over by the controller. Every
// reference may be empty (the animator skips what is missing). Main thread only.
#include "engine/core/WeakHandle.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Lumivane::Gameplay::Pause {

struct PauseMenuParts {
    Engine::WeakHandle<Engine::RectTransform> panel;
    Engine::WeakHandle<Engine::RectTransform> resume;
    Engine::WeakHandle<Engine::RectTransform> retry;
    Engine::WeakHandle<Engine::RectTransform> exit;
    Engine::WeakHandle<Engine::Label> current_time;
    Engine::WeakHandle<Engine::Label> total_time;
    Engine::WeakHandle<Engine::RectTransform> progress_fill;
    Engine::WeakHandle<Engine::RectTransform> playhead;
    float track_start_x = 60.0f;
    float track_width = 1800.0f;
};

}  // namespace Lumivane::Gameplay::Pause

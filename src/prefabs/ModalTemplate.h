#pragma once

// The object template "Prefabs_Modal": a full-screen overlay canvas that dims and blocks what lies
// below, with a centred window holding the title, the message and the confirm and cancel buttons,
// all named so UI scripts can reach them ("Modal Confirm", "Modal Cancel"). Main thread only.

#include "engine/core/GameObject.h"

namespace Lumivane::Prefabs {

class ModalTemplate {
  public:
    // Drawn above every scene canvas.
    static constexpr int kSortingOrder = 900;

    static Engine::GameObject& Build();
    static void Register();
};

}  // namespace Lumivane::Prefabs

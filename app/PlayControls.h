#pragma once

// The controls of a --play run around its pause menu: the back key (Escape on the desktop) toggles
// the menu, opening it as the pause button does and resuming from it when it is shown; the menu's
// Quit ends the run, as there is no song selection to return to yet; and --pause-at opens the menu
// once, on the first frame whose chart time has reached it while the song plays, and leaves it
// open. On the gameplay manager's object. Main thread only.

#include <optional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "gameplay/manager/GameplayManager.h"

namespace Lumivane::App {

class PlayControls final : public Engine::Component {
  public:
    explicit PlayControls(std::optional<int> pause_at_ms) : pause_at_ms_(pause_at_ms) {}

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Engine::WeakHandle<Gameplay::GameplayManager> manager_;
    Engine::EventHandlerId exit_handler_ = 0;
    std::optional<int> pause_at_ms_;
};

}  // namespace Lumivane::App

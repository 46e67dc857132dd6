#pragma once

// Plays the mouse of a headless --play run from a touch script (lumivane-play's format): pointer
// 0's down, move and up become left-button presses, motions and releases pushed into SDL's event
// queue as a window would report them, so the platform's poll and the mouse judge take them like a
// real mouse. Each one is pushed in the frame before the one whose chart time is expected to reach
// it, so it is judged at most one frame step late. Other pointers are ignored. On the gameplay
// manager's object. Main thread only.

#include <cstddef>
#include <vector>

#include "app/lumivane-play/TouchScript.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "gameplay/manager/GameplayManager.h"

namespace Lumivane::App {

class MouseScript final : public Engine::Component {
  public:
    // Positions are pixels from the bottom left of a frame of that height.
    MouseScript(std::vector<TouchEvent> events, int frame_height);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Push(const TouchEvent& event) const;

    std::vector<TouchEvent> events_;
    int frame_height_;
    std::size_t next_ = 0;
    Engine::WeakHandle<Gameplay::GameplayManager> manager_;
};

}  // namespace Lumivane::App

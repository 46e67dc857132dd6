#pragma once

// The lane flashes under the player's fingers. Main thread only.

namespace Lumivane::Gameplay {

class IInputFeedbackService {
  public:
    virtual ~IInputFeedbackService() = default;

    virtual void FlashLane(int lane) = 0;
    virtual void Tick() = 0;
};

}  // namespace Lumivane::Gameplay

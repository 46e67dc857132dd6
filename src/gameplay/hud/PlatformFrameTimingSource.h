#pragma once

// The frame timings the window platform records (Engine::FrameTimings) as the overlay's source;
// it gives no records where the platform measures nothing, as in headless runs. Main thread only.

#include <array>

#include "engine/core/FrameTimings.h"
#include "gameplay/hud/FrameTimingSource.h"

namespace Lumivane::Gameplay::Hud {

class PlatformFrameTimingSource final : public FrameTimingSource {
  public:
    void Capture() override;
    int Latest(std::span<FrameTiming> out) override;

  private:
    std::array<Engine::FrameTimingRecord, Engine::FrameTimings::kKept> captured_{};
    int count_ = 0;
};

}  // namespace Lumivane::Gameplay::Hud

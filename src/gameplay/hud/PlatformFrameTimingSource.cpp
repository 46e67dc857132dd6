/*
 * Capture takes a snapshot of the engine's latest timings and Latest converts it to the overlay's
 * records, so reads between two captures give the same records.
 */
#include "gameplay/hud/PlatformFrameTimingSource.h"

#include <algorithm>

namespace Lumivane::Gameplay::Hud {

void PlatformFrameTimingSource::Capture() {
    count_ = Engine::FrameTimings::Latest(captured_);
}

int PlatformFrameTimingSource::Latest(std::span<FrameTiming> out) {
    // With 8 records held and room for 3 it copies 3; before any capture it copies none.
    const int count = std::min(count_, static_cast<int>(out.size()));
    for (int i = 0; i < count; ++i) {
        const Engine::FrameTimingRecord& record = captured_[static_cast<std::size_t>(i)];
        out[static_cast<std::size_t>(i)] = {record.cpu_frame_ms, record.gpu_frame_ms, record.main_thread_ms,
                                            record.present_wait_ms, record.render_thread_ms};
    }
    return count;
}

}  // namespace Lumivane::Gameplay::Hud

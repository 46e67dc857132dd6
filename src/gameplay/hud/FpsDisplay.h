#pragma once

// The frame-rate overlay of the play screen: every half second the frames per second and the
// 1% low (from the slowest hundredth of the last 300 frames), and, where the platform reports
// frame timings, the mean CPU, GPU, main-thread, present-wait and render-thread times. Builds
// its own label "FPS Text" at the right edge of its canvas. The per-frame path allocates nothing
// once the label has shown its longest text. Main thread only.

#include <array>

#include "engine/base/TextBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Label.h"
#include "gameplay/hud/FrameTimingSource.h"
#include "gameplay/hud/PlatformFrameTimingSource.h"

namespace Lumivane::Gameplay::Hud {

class FpsDisplay final : public Engine::Component {
  public:
    static constexpr float kReportInterval = 0.5f;
    static constexpr int kRingSize = 300;
    static constexpr double kMaximumTimingMs = 500.0;

    // The start-up entry: adds a display to the loaded object named "Gameplay Canvas" when there
    // is one and it has none.
    static void AttachToGameplayCanvas();

    // The platform's timings by default; null for none. The source must outlive the display.
    void SetFrameTimingSource(FrameTimingSource* source) { timing_source_ = source; }

    // One frame of dt unscaled seconds; Update passes the engine's.
    void Tick(float dt);

    float LastFps() const { return last_fps_; }
    Engine::Label* TextLabel() const { return label_.Get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    static constexpr int kTimingBuffer = 4;

    float OnePercentLow() const;
    void WriteText(float fps, float one_percent_low);

    PlatformFrameTimingSource platform_timings_;
    FrameTimingSource* timing_source_ = &platform_timings_;
    Engine::WeakHandle<Engine::Label> label_;
    float interval_time_ = 0.0f;
    int interval_frames_ = 0;
    float last_fps_ = 0.0f;
    std::array<float, kRingSize> frame_times_{};
    int write_position_ = 0;
    int fill_count_ = 0;
    // Scratch for picking the slowest frames, so the report needs no heap.
    mutable std::array<float, kRingSize> sorted_{};
    std::array<FrameTiming, kTimingBuffer> timings_{};
    FrameTiming sums_;
    int timing_count_ = 0;
    Engine::TextBuilder text_{128};
};

}  // namespace Lumivane::Gameplay::Hud

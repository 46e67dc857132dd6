#pragma once

// The performance gauge of the debug overlay: every half second the frame rate, the mean and the
// longest frame time of that half second and the process's resident memory, over a graph of the
// last frames' times. It builds its own panel, text and graph under its object when it wakes, so
// a template only places it. Frames are timed on the unscaled clock, so a slowed or paused game
// still shows what the player sees. The per-frame path allocates nothing once the text has shown
// its longest form. Main thread only.

#include "engine/base/TextBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/diagnostics/FrameTimeGraph.h"
#include "engine/ui/Label.h"

namespace Engine {

class PerformanceGauge final : public Component {
  public:
    static constexpr float kReportInterval = 0.5f;

    // One frame of dt unscaled seconds; Update passes the engine's.
    void Tick(float dt);

    // The frame rate of the last report; 0 before the first.
    float LastFps() const { return last_fps_; }
    Label* TextLabel() const { return label_.Get(); }
    FrameTimeGraph* Graph() const { return graph_.Get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void WriteText(float fps, float mean_ms, float longest_ms);

    WeakHandle<Label> label_;
    WeakHandle<FrameTimeGraph> graph_;
    float interval_time_ = 0.0f;
    int interval_frames_ = 0;
    float longest_frame_ = 0.0f;
    float last_fps_ = 0.0f;
    TextBuilder text_{128};
};

}  // namespace Engine

#pragma once

// The frame-time graph of the performance gauge: one bar per recent frame, newest at the right,
// its height the frame's share of the full scale (longer frames fill it). Bars are green within
// the time of a 60 Hz frame, amber within two and red beyond, so a missed frame stands out at a
// glance; the graphic's colour tints them. The geometry is rebuilt for every added frame with as many
// vertices as before, so once the graph is full it allocates nothing. Main thread only.

#include <array>

#include "engine/ui/Graphic.h"

namespace Engine {

class FrameTimeGraph final : public Graphic {
  public:
    static constexpr int kSampleCount = 120;
    static constexpr float kFullScaleMs = 50.0f;

    void AddFrame(float milliseconds);
    int SampleCount() const { return count_; }

  protected:
    void OnPopulateMesh(VertexHelper& mesh, const Rect& rect) override;

  private:
    std::array<float, kSampleCount> samples_{};
    int next_ = 0;
    int count_ = 0;
};

}  // namespace Engine

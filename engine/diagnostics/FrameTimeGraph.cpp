#include "engine/diagnostics/FrameTimeGraph.h"

#include <algorithm>

#include "engine/math/Color32.h"

namespace Engine {
namespace {

// A 60 Hz frame, with a millisecond of slack so that timer jitter around an on-time frame does
// not colour it as late.
constexpr float kFrameBudgetMs = 1000.0f / 60.0f + 1.0f;

Color BarColor(float milliseconds) {
    if (milliseconds <= kFrameBudgetMs)
        return {0.30f, 0.85f, 0.40f, 1.0f};
    if (milliseconds <= 2.0f * kFrameBudgetMs)
        return {0.95f, 0.75f, 0.20f, 1.0f};
    return {0.95f, 0.30f, 0.25f, 1.0f};
}

}  // namespace

void FrameTimeGraph::AddFrame(float milliseconds) {
    samples_[static_cast<std::size_t>(next_)] = milliseconds;
    next_ = (next_ + 1) % kSampleCount;
    count_ = std::min(count_ + 1, kSampleCount);
    SetVerticesDirty();
}

void FrameTimeGraph::OnPopulateMesh(VertexHelper& mesh, const Rect& rect) {
    mesh.Clear();
    if (!(rect.width > 0.0f && rect.height > 0.0f))
        return;
    const float bar_width = rect.width / static_cast<float>(kSampleCount);
    const Color tint = VertexColor();
    // The newest sample sits at the right edge; older ones step left.
    for (int age = 0; age < count_; ++age) {
        const float ms = samples_[static_cast<std::size_t>((next_ - 1 - age + kSampleCount) % kSampleCount)];
        const float height = rect.height * std::clamp(ms / kFullScaleMs, 0.0f, 1.0f);
        const float right = rect.x + rect.width - static_cast<float>(age) * bar_width;
        mesh.AddQuad({right - bar_width, rect.y}, {right, rect.y + height}, {0, 0}, {0, 0},
                     Color32::FromColor(BarColor(ms) * tint));
    }
}

}  // namespace Engine

/*
 * Builds a translucent panel with a text readout and a frame-time graph, then sums up frames over
 * short intervals. Awake creates the children and keeps weak handles to the label and the graph.
 * Update feeds the frame time to Tick, which gathers time, count and longest frame until the
 * interval is full, then has WriteText show them and starts again from zero.
 */
#include "engine/diagnostics/PerformanceGauge.h"

#include <algorithm>

#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/diagnostics/ResidentMemory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

RectTransform& MakeChild(std::string_view name, Transform& parent) {
    GameObject& object = GameObject::Create<RectTransform>(name, &parent);
    return static_cast<RectTransform&>(object.GetTransform());
}

}  // namespace

void PerformanceGauge::Awake() {
    RectTransform& background = MakeChild("Background", GetTransform());
    background.StretchToParent();
    background.GetGameObject().AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});

    RectTransform& text = MakeChild("Readout", GetTransform());
    // Stretched along the parent's top edge: a width delta of -24 with an x offset of 12 leaves a
    // margin of 12 on both sides.
    text.SetAnchorsAndPivot({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f});
    text.SetSizeDelta({-24.0f, 96.0f});
    text.SetAnchoredPosition({12.0f, -8.0f});
    Label& label = text.GetGameObject().AddComponent<Label>();
    TextSettings settings = label.Settings();
    settings.font_size = 26.0f;
    settings.wrapping = false;
    settings.rich_text = false;
    label.SetSettings(settings);
    label.SetText("FPS --");
    label_ = label;

    RectTransform& graph = MakeChild("Frame Times", GetTransform());
    graph.SetAnchorsAndPivot({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f});
    graph.SetSizeDelta({-24.0f, 64.0f});
    graph.SetAnchoredPosition({12.0f, 10.0f});
    graph_ = graph.GetGameObject().AddComponent<FrameTimeGraph>();
}

void PerformanceGauge::Update() {
    Tick(Time::UnscaledDeltaTime());
}

void PerformanceGauge::Tick(float dt) {
    if (FrameTimeGraph* graph = graph_.Get())
        graph->AddFrame(dt * 1000.0f);
    interval_time_ += dt;
    ++interval_frames_;
    longest_frame_ = std::max(longest_frame_, dt);
    // An interval ends on a whole frame, so it may run a little over. Past this test the time is
    // at least kReportInterval and the count at least 1, so neither division below meets a zero.
    if (interval_time_ < kReportInterval)
        return;
    // Frames over elapsed time, not a mean of per-frame rates: 8 frames of 0.0625 s fill 0.5 s,
    // giving 16 FPS and a mean of 62.5 ms.
    last_fps_ = static_cast<float>(interval_frames_) / interval_time_;
    WriteText(last_fps_, interval_time_ * 1000.0f / static_cast<float>(interval_frames_),
              longest_frame_ * 1000.0f);
    interval_time_ = 0.0f;
    interval_frames_ = 0;
    longest_frame_ = 0.0f;
}

void PerformanceGauge::WriteText(float fps, float mean_ms, float longest_ms) {
    Label* label = label_.Get();
    if (label == nullptr)
        return;
    constexpr double kMebibyte = 1024.0 * 1024.0;
    text_.Clear();
    NumberFormat::AppendFormat(text_, "FPS {0:F0}\nFrame {1:F1} ms  Longest {2:F1} ms\nMemory {3:F1} MiB",
                               fps, mean_ms, longest_ms,
                               static_cast<double>(ResidentMemory::Bytes()) / kMebibyte);
    label->SetText(text_.View());
}

}  // namespace Engine

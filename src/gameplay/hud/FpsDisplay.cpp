/*
 * Measures the frame rate and shows it on a label that it creates for itself. Update hands each
 * frame's time to Tick, which stores it in a ring, adds up the platform's timing records and, once
 * an interval is full, calls OnePercentLow and WriteText. The interval counters and timing sums
 * start afresh after each report, while the ring carries on, so the 1% low looks back further than
 * the average beside it.
 */
#include "gameplay/hud/FpsDisplay.h"

#include <algorithm>
#include <string_view>

#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Lumivane::Gameplay::Hud {
namespace {

constexpr std::string_view kCanvasName = "Gameplay Canvas";

// Searches depth first, testing the object itself before its children, and returns the first
// match.
Engine::GameObject* FindNamed(Engine::Transform& transform, std::string_view name) {
    if (transform.GetGameObject().Name() == name) {
        return &transform.GetGameObject();
    }
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        if (Engine::GameObject* found = FindNamed(transform.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void FpsDisplay::AttachToGameplayCanvas() {
    for (std::size_t s = 0; s < Engine::SceneManager::SceneCount(); ++s) {
        for (Engine::GameObject* root : Engine::SceneManager::GetSceneAt(s).GetRootGameObjects()) {
            Engine::GameObject* canvas = FindNamed(root->GetTransform(), kCanvasName);
            if (canvas == nullptr) {
                continue;
            }
            if (canvas->GetComponent<FpsDisplay>() == nullptr) {
                canvas->AddComponent<FpsDisplay>();
            }
            // The search ends at the first canvas found, even if it already had a display, so
            // repeated calls do not add a second one there.
            return;
        }
    }
}

void FpsDisplay::Awake() {
    Engine::GameObject& text = Engine::GameObject::Create<Engine::RectTransform>("FPS Text", &GetTransform());
    auto& rect = static_cast<Engine::RectTransform&>(text.GetTransform());
    // Anchors and pivot all lie at the middle of the right edge, so the x offset of -16 leaves a
    // margin inside that edge.
    rect.SetAnchorsAndPivot({1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetSizeDelta({380.0f, 120.0f});
    rect.SetAnchoredPosition({-16.0f, 0.0f});
    Engine::Label& label = text.AddComponent<Engine::Label>();
    Engine::TextSettings settings = label.Settings();
    settings.rich_text = true;
    settings.font_size = 24.0f;
    settings.horizontal = Engine::HorizontalAlignment::Right;
    settings.vertical = Engine::VerticalAlignment::Middle;
    label.SetSettings(settings);
    label.SetColor({1.0f, 0.92156863f, 0.015686275f, 1.0f});
    label.SetText("FPS: --");
    // The handle is weak: if the label is destroyed, WriteText finds null and returns while the
    // measuring goes on.
    label_ = label;
}

void FpsDisplay::Update() {
    Tick(Engine::Time::UnscaledDeltaTime());
}

void FpsDisplay::Tick(float dt) {
    // Capture comes before Latest so that the records read below can include this frame's.
    if (timing_source_ != nullptr) {
        timing_source_->Capture();
    }
    frame_times_[static_cast<std::size_t>(write_position_)] = dt;
    // After index 299 writing returns to 0 and replaces the oldest frame time.
    write_position_ = (write_position_ + 1) % kRingSize;
    fill_count_ = std::min(fill_count_ + 1, kRingSize);

    if (timing_source_ != nullptr) {
        // The clamp keeps the loop inside the buffer whatever count the source returns.
        const int count = std::clamp(timing_source_->Latest(timings_), 0, kTimingBuffer);
        for (int i = 0; i < count; ++i) {
            const FrameTiming& timing = timings_[static_cast<std::size_t>(i)];
            // A record over the limit on either the CPU or the GPU is dropped whole, so the five
            // means always cover the same records.
            if (timing.cpu_frame_ms > kMaximumTimingMs || timing.gpu_frame_ms > kMaximumTimingMs) {
                continue;
            }
            sums_.cpu_frame_ms += timing.cpu_frame_ms;
            sums_.gpu_frame_ms += timing.gpu_frame_ms;
            sums_.main_thread_ms += timing.main_thread_ms;
            sums_.present_wait_ms += timing.present_wait_ms;
            sums_.render_thread_ms += timing.render_thread_ms;
            // This counts records, not frames: one Tick may add up to four or none.
            ++timing_count_;
        }
    }

    interval_time_ += dt;
    ++interval_frames_;
    if (interval_time_ < kReportInterval) {
        return;
    }
    // Dividing by the time actually elapsed allows for the overshoot: 31 frames in 0.51 s give
    // about 60.8. last_fps_ must be set before OnePercentLow, which may return it.
    last_fps_ = static_cast<float>(interval_frames_) / interval_time_;
    interval_time_ = 0.0f;
    interval_frames_ = 0;
    WriteText(last_fps_, OnePercentLow());
    sums_ = {};
    timing_count_ = 0;
}

float FpsDisplay::OnePercentLow() const {
    // With fewer than 60 frames stored, the average stands in for the 1% low.
    if (fill_count_ < 60) {
        return last_fps_;
    }
    // The full ring of 300 gives 3 frames, 250 give 2, and 60 to 199 give 1.
    const int k = std::max(1, fill_count_ / 100);
    const auto begin = sorted_.begin();
    // Until the ring is full, the frames written are exactly the first fill_count_ entries;
    // afterwards it is all of them. The copy keeps the ring in writing order, which the partial
    // sort would destroy.
    std::copy_n(frame_times_.begin(), fill_count_, begin);
    // Moves the k longest times to the front in no particular order, which is enough for a mean
    // and cheaper than a full sort.
    std::nth_element(begin, begin + (k - 1), begin + fill_count_, std::greater<float>());
    float sum = 0.0f;
    for (int i = 0; i < k; ++i) {
        sum += sorted_[static_cast<std::size_t>(i)];
    }
    const float slowest_mean = sum / static_cast<float>(k);
    // A mean of 0.025 s gives 40 frames per second.
    return 1000.0f / (slowest_mean * 1000.0f);
}

void FpsDisplay::WriteText(float fps, float one_percent_low) {
    Engine::Label* label = label_.Get();
    if (label == nullptr) {
        return;
    }
    text_.Clear();
    Engine::NumberFormat::AppendFormat(text_, "FPS: {0:F0}  1% Low: {1:F0}\n", fps, one_percent_low);
    // The count is zero without a source or when every record was dropped; this branch also avoids
    // dividing by it.
    if (timing_count_ == 0) {
        text_.Append("CPU: --  GPU: --");
    } else {
        const double n = static_cast<double>(timing_count_);
        Engine::NumberFormat::AppendFormat(text_, "CPU: {0:F1}ms  GPU: {1:F1}ms\n", sums_.cpu_frame_ms / n,
                                           sums_.gpu_frame_ms / n);
        Engine::NumberFormat::AppendFormat(text_, "Main: {0:F1}ms  Wait: {1:F1}ms  Rend: {2:F1}ms",
                                           sums_.main_thread_ms / n, sums_.present_wait_ms / n,
                                           sums_.render_thread_ms / n);
    }
    label->SetText(text_.View());
}

}  // namespace Lumivane::Gameplay::Hud

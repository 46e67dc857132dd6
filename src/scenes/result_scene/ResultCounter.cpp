/*
 * Drives one label's count through a random but seeded sequence. The constructor keeps the label's
 * text for the end, and Step, called with growing intro time, passes new values to Show. Once the
 * duration has run, Complete puts the kept text back.
 */
#include "scenes/result_scene/ResultCounter.h"

#include <algorithm>

#include "engine/base/NumberFormat.h"
#include "scenes/result_scene/ResultEasing.h"

namespace Lumivane::Scenes::GameFlow {

ResultCounter::ResultCounter(Engine::Label& label,
                             std::int64_t target,
                             std::string format,
                             float start,
                             float duration,
                             std::string prefix,
                             std::string suffix,
                             double divisor,
                             std::uint32_t seed)
    : label_(label),
      target_(std::max<std::int64_t>(0, target)),
      format_(std::move(format)),
      start_(start),
      duration_(duration),
      prefix_(std::move(prefix)),
      suffix_(std::move(suffix)),
      divisor_(divisor),
      final_text_(label.Text()),
      random_(seed) {
    // The initializer list has already saved the label's text, so overwriting it here does not
    // lose it.
    Show(0);
}

void ResultCounter::Show(std::int64_t value) {
    Engine::Label* label = label_.Get();
    if (label == nullptr)
        return;
    // A divisor lets a fraction be counted in whole steps: 9876 with divisor 100 and format 0.00
    // shows 98.76.
    const std::string number =
        divisor_ == 1.0 ? Engine::NumberFormat::ToString(value, format_)
                        : Engine::NumberFormat::ToString(static_cast<double>(value) / divisor_, format_);
    label->SetText(prefix_ + number + suffix_);
}

void ResultCounter::Step(float t) {
    if (done_ || t < start_)
        return;
    const float b = (t - start_) / duration_;
    if (b >= 1.0f) {
        Complete();
        return;
    }
    // Checked after the completion test, so the wait between steps cannot delay the end.
    if (t < next_step_)
        return;
    const float eased = ResultEasing::Ease(b);
    const auto goal = static_cast<std::int64_t>(static_cast<double>(target_) * eased);
    const double share = std::uniform_real_distribution<double>(0.0, 1.0)(random_) * 0.52 + 0.48;
    // With target 1000 and b 0.5, eased is 0.9375 and the goal 937; from 500, a share of 0.6 adds
    // 262 and shows 762.
    shown_ += static_cast<std::int64_t>(share * static_cast<double>(goal - shown_));
    Show(shown_);
    next_step_ = t + 0.025f + 0.05f * eased;
}

void ResultCounter::Complete() {
    if (Engine::Label* label = label_.Get())
        label->SetText(final_text_);
    done_ = true;
}

}  // namespace Lumivane::Scenes::GameFlow

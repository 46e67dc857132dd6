/*
 * Plays the person tapping along: sound comes in, timed touches go out. Each frame BeginFrame sets
 * the frozen clock, Hear finds click starts in the new audio and queues a press and a lift for
 * each, and Deliver sends whatever has fallen due. The queue, sorted by time, links these steps,
 * and TapAt, Press and Lift feed it too. Deliver then blocks until the handler's batch count
 * catches up with the actions sent, so a frame's update never runs ahead of its taps.
 */
#include "tools/calibrate/ScriptedTapper.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/Exceptions.h"
#include "input/core/InputHandler.h"
#include "input/engine/android/AndroidTouchHandler.h"
#include "input/engine/extension/TouchInputSource.h"
#include "input/proxy/ScriptedTouchProxy.h"
#include "input/proxy/SystemClock.h"
#include "input/proxy/TouchProxyClasses.h"

namespace Tools {
namespace {

using Halvoric::Input::InputBatchHandler;
using Halvoric::Input::Engine::Android::AndroidTouchHandler;
using Halvoric::Input::Engine::Android::ScriptedTouchAction;
using Halvoric::Input::Engine::Android::ScriptedTouchProxy;
using Halvoric::Input::Engine::Android::SystemClock;
using Halvoric::Input::Engine::Android::TouchProxyClasses;
using Halvoric::Input::Engine::Extension::TouchInputSource;

// A delivery that has not arrived by then is reported rather than waited for forever.
constexpr auto kDeliveryTimeout = std::chrono::seconds(5);
// Quieter than any click's first sample after its start.
constexpr float kSoundThreshold = 1e-4f;
constexpr double kSilenceBeforeClickSeconds = 0.1;

}  // namespace

// The silence count starts huge so that the first sound can pass as a click start; half the
// maximum leaves room to keep counting without overflow.
ScriptedTapper::ScriptedTapper(Options options, Engine::Vector2 screen)
    : options_(options),
      screen_(screen),
      random_(options.seed),
      base_ms_(SystemClock::UptimeMillis()),
      proxy_(std::make_shared<ScriptedTouchProxy>()),
      silent_frames_(std::numeric_limits<std::int64_t>::max() / 2) {
    SystemClock::Freeze(base_ms_);
    // The registered factory holds its own share of the proxy and hands out that same instance, so
    // what Deliver enqueues reaches the object the handler created.
    TouchProxyClasses::Register(AndroidTouchHandler::kClassPath, [proxy = proxy_] { return proxy; });
}

ScriptedTapper::~ScriptedTapper() {
    // The handler is touched only if the generation still matches; otherwise the stored pointer
    // may outlive its object.
    if (subscribed_ != nullptr && subscribed_generation_ == TouchInputSource::Generation())
        subscribed_->RemoveOnBatch(InputBatchHandler::Bind<&ScriptedTapper::OnBatch>(this));
    TouchProxyClasses::Unregister(AndroidTouchHandler::kClassPath);
    SystemClock::Unfreeze();
}

void ScriptedTapper::BeginFrame(double real_time) {
    now_ms_ = static_cast<std::int64_t>(std::nearbyint(real_time * 1000.0));
    SystemClock::Freeze(NowMs());
}

void ScriptedTapper::Hear(std::span<const float> frames, double first_dsp_time, int rate) {
    const auto silence = static_cast<std::int64_t>(kSilenceBeforeClickSeconds * rate);
    // Samples are interleaved left and right; an empty span or an odd last sample is passed over.
    for (std::size_t frame = 0; frame * 2 + 1 < frames.size(); ++frame) {
        const bool sound = std::abs(frames[frame * 2]) > kSoundThreshold ||
                           std::abs(frames[frame * 2 + 1]) > kSoundThreshold;
        if (!sound) {
            ++silent_frames_;
            continue;
        }
        // Quiet samples within a click are too few to count as a new start. At 48000 Hz the gap
        // must reach 4800 frames.
        if (silent_frames_ >= silence && listening_) {
            const double heard = first_dsp_time + static_cast<double>(frame) / rate;
            const int offset = NextOffset();
            injected_.push_back(offset);
            // With base 10000, a click heard at 2.005 s and offset -20, the press is at 11985 and
            // the lift at 12025.
            const std::int64_t at =
                base_ms_ + static_cast<std::int64_t>(std::nearbyint(heard * 1000.0)) + offset;
            Plan({at, true, click_point_});
            Plan({at + kTapLengthMs, false, click_point_});
        }
        silent_frames_ = 0;
    }
}

int ScriptedTapper::NextOffset() {
    if (options_.jitter_ms <= 0)
        return options_.offset_ms;
    // A uniform draw by rejection, so the same seed gives the same offsets with any library.
    const auto span = static_cast<std::uint64_t>(2 * options_.jitter_ms + 1);
    // The largest multiple of the span within 32 bits. For jitter 10 the span is 21 and the limit
    // 4294967292, so the top four values are redrawn and no remainder is favoured.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = random_();
    while (draw >= limit)
        draw = random_();
    // With offset 30, jitter 10 and draw 25, the remainder 4 gives 30 + 4 - 10 = 24.
    return options_.offset_ms + static_cast<int>(draw % span) - options_.jitter_ms;
}

void ScriptedTapper::TapAt(Engine::Vector2 point, std::int64_t uptime_ms) {
    Press(point, uptime_ms);
    Lift(uptime_ms + kTapLengthMs);
}

void ScriptedTapper::Press(Engine::Vector2 point, std::int64_t uptime_ms) {
    last_press_ = point;
    Plan({uptime_ms, true, point});
}

void ScriptedTapper::Lift(std::int64_t uptime_ms) {
    Plan({uptime_ms, false, last_press_});
}

void ScriptedTapper::Listen(Engine::Vector2 point) {
    listening_ = true;
    click_point_ = point;
}

void ScriptedTapper::Plan(const PlannedTap& tap) {
    // Equal times go after those already queued, so actions for the same moment keep the order
    // they were planned in.
    const auto later =
        std::upper_bound(planned_.begin(), planned_.end(), tap.uptime_ms,
                         [](std::int64_t at, const PlannedTap& other) { return at < other.uptime_ms; });
    planned_.insert(later, tap);
}

// Runs on the proxy's thread while Deliver waits on the main one, hence the atomic counter.
void ScriptedTapper::OnBatch(Halvoric::Input::InputHandler*, double) {
    batches_.fetch_add(1);
}

void ScriptedTapper::Deliver() {
    Halvoric::Input::InputHandler* handler = TouchInputSource::Handler();
    const std::optional<std::int64_t> origin = proxy_->OriginMs();
    // Until the handler and the origin exist, due taps stay queued for a later frame.
    if (handler == nullptr || !origin)
        return;
    // A new handler could reuse an old address, so the generation is compared too. Subscribing
    // comes before enqueuing, or early batches would go uncounted.
    if (subscribed_ != handler || subscribed_generation_ != TouchInputSource::Generation()) {
        handler->AddOnBatch(InputBatchHandler::Bind<&ScriptedTapper::OnBatch>(this));
        subscribed_ = handler;
        subscribed_generation_ = TouchInputSource::Generation();
    }
    std::vector<ScriptedTouchAction> actions;
    auto due = planned_.begin();
    for (; due != planned_.end() && due->uptime_ms <= NowMs(); ++due) {
        const std::int64_t at = due->uptime_ms - *origin;
        // The proxy takes pixels from the top-left corner.
        const float x = due->point.x;
        const float y = screen_.y - due->point.y;
        actions.push_back(due->down ? ScriptedTouchAction::Down(at, 0, x, y)
                                    : ScriptedTouchAction::Up(at, 0, x, y));
    }
    planned_.erase(planned_.begin(), due);
    if (actions.empty())
        return;
    // Both totals run for the tapper's whole life, and the wait expects one batch per action.
    sent_ += static_cast<std::int64_t>(actions.size());
    proxy_->Enqueue(std::move(actions));
    const auto deadline = std::chrono::steady_clock::now() + kDeliveryTimeout;
    while (batches_.load() < sent_) {
        if (std::chrono::steady_clock::now() > deadline)
            throw Engine::InvalidOperationException("the taps were not delivered");
        std::this_thread::yield();
    }
}

}  // namespace Tools

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "input/engine/TouchTestSupport.h"
#include "input/proxy/SystemClock.h"

namespace Halvoric::Input {
namespace {

using Engine::Android::ScriptedTouchAction;
using Engine::Extension::TouchInputSource;
using Testing::FrameCollector;
using Testing::Received;
using Testing::TouchFixture;

std::string Describe(const Received& received, double origin_s) {
    const long offset_ms = std::lround((received.frame.Time - origin_s) * 1000.0);
    if (received.frame.IsNull)
        return std::to_string(received.identifier.Id) + " null +" + std::to_string(offset_ms);
    return std::to_string(received.identifier.Id) + " " + received.frame.Vector.ToString() + " +" +
           std::to_string(offset_ms);
}

// Two fingers replayed through the touch handler: every frame arrives on the proxy's thread
// stamped with its scripted uptime, the finger still down is reported with each event, a lift
// without a position is reported where the finger last was (then its null frame), and the delay of
// each frame to the handler's now is whole milliseconds, never negative, and at least what the
// script implies.
TEST_F(TouchFixture, ScriptReplaysWithItsOwnTimestamps) {
    UseScriptedProxy();
    proxy_->Enqueue({
        ScriptedTouchAction::Down(0, 0, 100.0F, 400.0F),
        ScriptedTouchAction::Move(20, 0, 110.0F, 420.0F),
        ScriptedTouchAction::Down(30, 1, 500.0F, 600.0F),
        ScriptedTouchAction::Up(45, 0),
        ScriptedTouchAction::Up(60, 1, 505.0F, 605.0F),
    });
    InputHandler* handler = TouchInputSource::Handler();
    ASSERT_NE(handler, nullptr);
    FrameCollector collector;
    handler->AddOnInput(collector.Input());

    const std::vector<Received> frames = collector.WaitForCount(9);
    const double now = handler->GetCurrentTimestamp();
    handler->RemoveOnInput(collector.Input());
    ASSERT_TRUE(proxy_->OriginMs().has_value());
    const double origin_s = static_cast<double>(*proxy_->OriginMs()) / 1000.0;

    std::vector<std::string> described;
    for (const Received& received : frames)
        described.push_back(Describe(received, origin_s));
    EXPECT_EQ(described, (std::vector<std::string>{
                             "0 (100, 400, 0, 0) +0",
                             "0 (110, 420, 0, 0) +20",
                             "0 (110, 420, 0, 0) +30",
                             "1 (500, 600, 0, 0) +30",
                             "0 (110, 420, 0, 0) +45",
                             "0 null +45",
                             "1 (500, 600, 0, 0) +45",
                             "1 (505, 605, 0, 0) +60",
                             "1 null +60",
                         }));
    ASSERT_GE(frames.size(), 1u);
    EXPECT_EQ(frames.front().identifier.Source.Handler, handler);

    for (const Received& received : frames) {
        const int delay = TouchInputSource::GetInputDelay(received.frame.Time, now);
        const double scripted_age_ms = (now - received.frame.Time) * 1000.0;
        EXPECT_GE(delay, 0);
        EXPECT_NEAR(delay, scripted_age_ms, 0.5);
    }
    const int last_delay = TouchInputSource::GetInputDelay(frames.back().frame.Time, now);
    EXPECT_GE(last_delay, 0);
}

// Actions given after the replay started are placed on the same origin; one whose time has
// already passed is delivered at once with its own, earlier time.
TEST_F(TouchFixture, LateActionsKeepTheirTimes) {
    UseScriptedProxy();
    InputHandler* handler = TouchInputSource::Handler();
    ASSERT_NE(handler, nullptr);
    FrameCollector collector;
    handler->AddOnInput(collector.Input());
    ASSERT_TRUE(proxy_->OriginMs().has_value());
    const std::int64_t origin = *proxy_->OriginMs();
    while (Engine::Android::SystemClock::UptimeMillis() < origin + 5) {
        // Bounded by the clock: at most five milliseconds.
    }
    proxy_->Enqueue({ScriptedTouchAction::Down(1, 3, 10.0F, 10.0F), ScriptedTouchAction::Up(2, 3)});
    const std::vector<Received> frames = collector.WaitForCount(3);
    handler->RemoveOnInput(collector.Input());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].frame.Time, static_cast<double>(origin + 1) / 1000.0);
    EXPECT_EQ(frames[2].frame.Time, static_cast<double>(origin + 2) / 1000.0);
    EXPECT_TRUE(frames[2].frame.IsNull);
    EXPECT_EQ(frames[1].frame.Vector, InputVector(10.0F, 10.0F));
}

}  // namespace
}  // namespace Halvoric::Input

namespace Halvoric::Input {
namespace {

// Switching the proxy off while its thread is inside a delivery returns only after that delivery:
// the callback, still busy when the switch-off begins, has finished by the time it returns.
TEST_F(TouchFixture, DeactivationWaitsForTheDeliveryInProgress) {
    UseScriptedProxy();
    InputHandler* handler = TouchInputSource::Handler();
    ASSERT_NE(handler, nullptr);
    struct Slow {
        std::atomic<bool> entered = false;
        std::atomic<bool> switching_off = false;
        std::atomic<bool> finished = false;
        void OnInput(InputIdentifier, InputFrame) {
            if (entered.exchange(true))
                return;
            while (!switching_off.load())
                std::this_thread::yield();
            for (int i = 0; i < 2000; ++i)
                std::this_thread::yield();
            finished.store(true);
        }
    } slow;
    proxy_->Enqueue({ScriptedTouchAction::Down(0, 0, 1.0F, 1.0F)});
    handler->AddOnInput(InputFrameHandler::Bind<&Slow::OnInput>(&slow));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!slow.entered.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(slow.entered.load());
    slow.switching_off.store(true);
    proxy_->Deactivate();
    EXPECT_TRUE(slow.finished.load());
    handler->RemoveOnInput(InputFrameHandler::Bind<&Slow::OnInput>(&slow));
}

// Dropping the shared manager while the proxy streams frames destroys the handler safely: it
// switches the proxy off first, so no callback reaches the freed handler (the sanitizers watch).
TEST_F(TouchFixture, HandlerDestroyedWhileDelivering) {
    UseScriptedProxy();
    std::vector<ScriptedTouchAction> script{ScriptedTouchAction::Down(0, 0, 0.0F, 0.0F)};
    for (int i = 1; i < 3000; ++i)
        script.push_back(ScriptedTouchAction::Move(0, 0, static_cast<float>(i), 0.0F));
    proxy_->Enqueue(std::move(script));
    InputHandler* handler = TouchInputSource::Handler();
    ASSERT_NE(handler, nullptr);
    FrameCollector collector;
    handler->AddOnInput(collector.Input());
    collector.WaitForCount(100);
    TouchInputSource::ResetStatics();
    EXPECT_FALSE(proxy_->IsActive());
    EXPECT_EQ(Engine::Android::AndroidTouchHandler::Instance(), nullptr);
}

}  // namespace
}  // namespace Halvoric::Input

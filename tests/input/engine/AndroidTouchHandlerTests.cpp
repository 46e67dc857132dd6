#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "input/common/logging/BufferedLoggerListener.h"
#include "input/core/Shared.h"
#include "input/engine/TouchTestSupport.h"
#include "input/proxy/SystemClock.h"

namespace Halvoric::Input {
namespace {

using Engine::Android::AndroidTouchHandler;
using Engine::Extension::TouchInputSource;
using Testing::TouchFixture;

class Recorder {
  public:
    void OnInput(InputIdentifier identifier, InputFrame frame) {
        lines.push_back(std::to_string(identifier.Id) + " " + frame.ToString());
    }
    void OnBatch(InputHandler*, double time) { lines.push_back("batch " + std::to_string(time)); }
    std::vector<std::string> lines;
};

// The callback turns each action into frames: a frame at the position for every action, a null
// frame after up, cancel and pointer up, only a batch end for -2; times are seconds.
TEST_F(TouchFixture, CallbackActionsBecomeFrames) {
    UseScriptedProxy();
    AndroidTouchHandler handler;
    Recorder recorder;
    handler.AddOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&recorder));
    handler.AddOnBatch(InputBatchHandler::Bind<&Recorder::OnBatch>(&recorder));

    struct Case {
        int action;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, {"4 (10, 20, 0, 0)@1.25"}},
        {2, {"4 (10, 20, 0, 0)@1.25"}},
        {4, {"4 (10, 20, 0, 0)@1.25"}},
        {5, {"4 (10, 20, 0, 0)@1.25"}},
        {99, {"4 (10, 20, 0, 0)@1.25"}},
        {1, {"4 (10, 20, 0, 0)@1.25", "4 null@1.25"}},
        {3, {"4 (10, 20, 0, 0)@1.25", "4 null@1.25"}},
        {6, {"4 (10, 20, 0, 0)@1.25", "4 null@1.25"}},
        {-2, {"batch 1.250000"}},
    };
    for (const Case& c : cases) {
        recorder.lines.clear();
        AndroidTouchHandler::OnFeed(4, c.action, 1250, 10.0F, 20.0F, 7.0F, 8.0F);
        EXPECT_EQ(recorder.lines, c.lines) << "action " << c.action;
    }
}

// A subscriber that throws inside the callback is logged at level 4 and the failure goes no
// further.
TEST_F(TouchFixture, CallbackFailuresAreLoggedNotThrown) {
    UseScriptedProxy();
    AndroidTouchHandler handler;
    struct Thrower {
        void OnInput(InputIdentifier, InputFrame) { throw std::runtime_error("subscriber broke"); }
    } thrower;
    handler.AddOnInput(InputFrameHandler::Bind<&Thrower::OnInput>(&thrower));
    auto log = std::make_shared<Common::Logging::BufferedLoggerListener>();
    Shared::Logger().AddListener(log);
    AndroidTouchHandler::OnFeed(0, 0, 10, 1.0F, 1.0F, 0.0F, 0.0F);
    Shared::Logger().RemoveListener(log);
    std::vector<Common::Logging::LogEntry> lines;
    log->Enumerate([&](const Common::Logging::LogEntry& entry) { lines.push_back(entry); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              (Common::Logging::LogEntry{
                  4, "Input", "An error occurred while handling an Android touch event: subscriber broke"}));
}

// The handler's fixed answers: nullable, two dimensions, its source name, its cue (top-left pixels
// to bottom-left ones) and its clock on the uptime milliseconds.
TEST_F(TouchFixture, HandlerDescribesItself) {
    UseScriptedProxy();
    AndroidTouchHandler handler;
    EXPECT_TRUE(handler.IsNullable());
    EXPECT_EQ(handler.Dimension(), 2);
    EXPECT_EQ(handler.GetTypeName(0), "Android Touch");
    EXPECT_THROW(handler.GetTypeName(1), ::Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(handler.ReferenceCue().PhysicalDimension.ToString(), "L^1");
    EXPECT_EQ(
        handler.ReferenceCue().InverseTransform(InputFrame(0.0, {100.0F, 400.0F}), {1080.0F, 2400.0F}).Vector,
        InputVector(100.0F, 2000.0F));
    const double before = static_cast<double>(Engine::Android::SystemClock::UptimeMillis()) / 1000.0;
    const double now = handler.GetCurrentTimestamp();
    EXPECT_GE(now, before);
    // Whole milliseconds: dividing by 1000 and multiplying back may be off in the last bit.
    EXPECT_NEAR(now * 1000.0, std::round(now * 1000.0), 1e-6);
}

// Without a touch proxy the handler cannot start: the manager logs it and keeps no handler, and no
// instance is left behind, so once a proxy exists a new manager's handler starts. A second handler
// while one lives is refused.
TEST_F(TouchFixture, FailedStartLeavesNoInstance) {
    auto log = std::make_shared<Common::Logging::BufferedLoggerListener>();
    Shared::Logger().AddListener(log);
    EXPECT_EQ(TouchInputSource::Handler(), nullptr);
    EXPECT_EQ(AndroidTouchHandler::Instance(), nullptr);
    int handlers = 0;
    TouchInputSource::Manager().EnumerateHandlers([&](InputHandler&) { ++handlers; });
    EXPECT_EQ(handlers, 0);

    UseScriptedProxy();
    TouchInputSource::ResetStatics();
    InputHandler* handler = TouchInputSource::Handler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(AndroidTouchHandler::Instance(), handler);
    EXPECT_EQ(
        TouchInputSource::Manager().GetHandlerByTypeName("Halvoric.Input.Engine.Android.AndroidTouchHandler"),
        handler);
    try {
        AndroidTouchHandler second;
        ADD_FAILURE() << "a second handler started";
    } catch (const ::Engine::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "AndroidInputHandler already created");
    }
    EXPECT_EQ(AndroidTouchHandler::Instance(), handler);

    Shared::Logger().RemoveListener(log);
    std::vector<Common::Logging::LogEntry> lines;
    log->Enumerate([&](const Common::Logging::LogEntry& entry) { lines.push_back(entry); });
    const std::vector<Common::Logging::LogEntry> expected{
        {3, "Input",
         "An error occurred while initializing AndroidTouchHandler: Touch proxy class not found: "
         "halvoric/input/engine/android/TouchProxy"},
        {1, "Input", "Initialized AndroidTouchHandler"},
    };
    EXPECT_EQ(lines, expected);
}

// The shared manager is made once and registers the touch handler once.
TEST_F(TouchFixture, SharedManagerIsMadeOnce) {
    UseScriptedProxy();
    InputManager& first = TouchInputSource::Manager();
    EXPECT_EQ(&TouchInputSource::Manager(), &first);
    EXPECT_EQ(InputManager::HandlerRegistries().Entries().size(), 1u);
    EXPECT_EQ(TouchInputSource::HandlerType(), typeid(AndroidTouchHandler));
}

// Two subscribers switch the proxy on once, and removing both switches it off once; a disposed
// handler leaves the proxy off and refuses to switch it on again.
TEST_F(TouchFixture, ProxyFollowsSubscribers) {
    UseScriptedProxy();
    InputHandler* handler = TouchInputSource::Handler();
    ASSERT_NE(handler, nullptr);
    Recorder a;
    Recorder b;
    handler->AddOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&a));
    handler->AddOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&b));
    EXPECT_EQ(proxy_->activations, 1);
    handler->RemoveOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&a));
    handler->RemoveOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&b));
    EXPECT_EQ(proxy_->deactivations, 1);
    handler->AddOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&a));
    handler->Dispose();
    EXPECT_EQ(proxy_->activations, 2);
    EXPECT_EQ(proxy_->deactivations, 2);
    EXPECT_FALSE(proxy_->IsActive());

    // A disposed handler cannot activate again; the refused subscriber is not kept.
    handler->RemoveOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&a));
    EXPECT_THROW(handler->AddOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&b)),
                 ::Engine::ObjectDisposedException);
    AndroidTouchHandler::OnFeed(0, 0, 10, 1.0F, 1.0F, 0.0F, 0.0F);
    EXPECT_TRUE(b.lines.empty());
}

// Whole milliseconds from an event to now: the difference narrowed to float, rounded half to
// even, never negative, and 0 or clamped for values no integer holds.
TEST(GetInputDelayTest, RoundsAndClamps) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        double event;
        double now;
        int expected;
    };
    const Case cases[] = {
        {1.0, 1.0125, 12}, {1.0, 1.0135, 14},    {2.0, 1.5, 0},         {5.0, 5.0, 0},
        {0.0, 3.0, 3000},  {100.0, 100.0004, 0}, {0.0, 0.0006, 1},      {std::nan(""), 1.0, 0},
        {0.0, kInf, kMax}, {0.0, -kInf, 0},      {-1e300, 1e300, kMax}, {0.0, 2147483.6475, kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TouchInputSource::GetInputDelay(c.event, c.now), c.expected) << c.event << " " << c.now;
}

}  // namespace
}  // namespace Halvoric::Input

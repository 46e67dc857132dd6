#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "input/core/Shared.h"
#include "input/engine/TouchTestSupport.h"
#include "input/engine/extension/EngineLogListener.h"

namespace Halvoric::Input {
namespace {

using Engine::Android::AndroidTouchHandler;
using Engine::Extension::EngineLogListener;
using Testing::TouchFixture;

// Once attached (twice, as a second start-up would), a subscriber that throws inside the touch
// callback shows in the engine log as one error line led by the library's category.
TEST_F(TouchFixture, CallbackFailureReachesTheEngineLogOnce) {
    EngineLogListener::AttachToShared();
    EngineLogListener::AttachToShared();
    UseScriptedProxy();
    AndroidTouchHandler handler;
    struct Thrower {
        void OnInput(InputIdentifier, InputFrame) { throw std::runtime_error("subscriber broke"); }
    } thrower;
    handler.AddOnInput(InputFrameHandler::Bind<&Thrower::OnInput>(&thrower));
    ::Engine::Log::ScopedCapture capture;
    AndroidTouchHandler::OnFeed(0, 0, 10, 1.0F, 1.0F, 0.0F, 0.0F);
    const std::vector<::Engine::LogEntry> entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, ::Engine::LogLevel::Error);
    EXPECT_EQ(entries[0].message,
              "Input: An error occurred while handling an Android touch event: subscriber broke");
}

// The library's levels map onto the engine's: 4 and above (a failure in the callback) are errors,
// 3 (a handler that could not start) a warning, below that information.
TEST(EngineLogListenerTest, LevelsMapOntoTheEngineLog) {
    struct Case {
        int level;
        ::Engine::LogLevel expected;
    };
    const Case cases[] = {{0, ::Engine::LogLevel::Info},  {1, ::Engine::LogLevel::Info},
                          {2, ::Engine::LogLevel::Info},  {3, ::Engine::LogLevel::Warning},
                          {4, ::Engine::LogLevel::Error}, {5, ::Engine::LogLevel::Error}};
    EngineLogListener listener;
    for (const Case& test : cases) {
        ::Engine::Log::ScopedCapture capture;
        listener.OnLog(test.level, "Input", "line " + std::to_string(test.level));
        const std::vector<::Engine::LogEntry> entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u) << test.level;
        EXPECT_EQ(entries[0].level, test.expected) << test.level;
        EXPECT_EQ(entries[0].message, "Input: line " + std::to_string(test.level));
    }
}

}  // namespace
}  // namespace Halvoric::Input

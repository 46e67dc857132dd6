#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

// A handler that removes itself and a later one, and adds a new one, during a raise: the removed
// ones are not called again and the added one first runs on the next raise.
TEST(EventTest, ChangesDuringRaiseTakeEffectSafely) {
    Event<int> event;
    std::vector<std::string> calls;
    EventHandlerId first = 0, second = 0;
    first = event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(first);
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "added 2"}));
    EXPECT_EQ(event.Count(), 1u);
}

// Argument exceptions name their parameter the way logs expect; cancellations are recognised and
// never logged.
TEST(ExceptionsTest, MessagesAndCancellation) {
    ArgumentNullException null_error("chart");
    EXPECT_STREQ(null_error.what(), "Value cannot be null. (Parameter 'chart')");
    EXPECT_EQ(null_error.ParamName(), "chart");
    EXPECT_TRUE(IsCancellation(std::make_exception_ptr(OperationCanceledException())));
    EXPECT_FALSE(IsCancellation(std::make_exception_ptr(InvalidOperationException("x"))));

    Log::ScopedCapture capture;
    Log::Exception(std::make_exception_ptr(OperationCanceledException()));
    Log::Exception(std::make_exception_ptr(FormatException("bad text")));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "bad text"));
}

}  // namespace
}  // namespace Engine

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "input/common/logging/BufferedLoggerListener.h"
#include "input/common/logging/InstantLoggerListener.h"
#include "input/common/logging/Logger.h"
#include "input/common/logging/StreamLoggerListener.h"

namespace Halvoric::Common::Logging {
namespace {

std::vector<LogEntry> Drain(BufferedLoggerListener& listener) {
    std::vector<LogEntry> entries;
    listener.Enumerate([&](const LogEntry& entry) { entries.push_back(entry); });
    return entries;
}

// Every form of Log reaches every listener with the same text: formatted, string, character array
// (also empty), array range and pointer; a null array fails for "message".
TEST(LoggerTest, EveryFormReachesEveryListener) {
    Logger logger;
    auto first = std::make_shared<BufferedLoggerListener>();
    auto second = std::make_shared<BufferedLoggerListener>();
    logger.AddListener(first);
    logger.AddListener(second);
    logger.AddListener(first);

    const std::vector<char> chars{'a', 'b', 'c', 'd'};
    const std::vector<char> empty;
    logger.Log(1, "Input", "Initialized {0}", "AndroidTouchHandler");
    logger.Log(3, "Input", std::string("plain"));
    logger.Log(2, "Input", &chars);
    logger.Log(2, "Input", &empty);
    logger.Log(2, "Input", chars, 1, 2);
    logger.Log(2, "Input", chars.data() + 3, std::size_t{1});
    EXPECT_THROW(logger.Log(2, "Input", static_cast<const std::vector<char>*>(nullptr)),
                 Engine::ArgumentNullException);
    EXPECT_THROW(logger.Log(2, "Input", chars, 3, 2), Engine::ArgumentOutOfRangeException);

    const std::vector<LogEntry> expected{{1, "Input", "Initialized AndroidTouchHandler"},
                                         {3, "Input", "plain"},
                                         {2, "Input", "abcd"},
                                         {2, "Input", ""},
                                         {2, "Input", "bc"},
                                         {2, "Input", "d"}};
    EXPECT_EQ(Drain(*first), expected);
    EXPECT_EQ(Drain(*second), expected);
    EXPECT_TRUE(Drain(*first).empty());

    logger.RemoveListener(second);
    logger.Log(1, "Input", std::string("after"));
    EXPECT_EQ(Drain(*first).size(), 1u);
    EXPECT_TRUE(Drain(*second).empty());
}

// Draining hands out entries oldest first; a failing callback stops after its own entry, which is
// gone, and the rest stays for the next drain.
TEST(BufferedLoggerListenerTest, FailingCallbackStopsAfterItsEntry) {
    BufferedLoggerListener listener;
    for (const char* message : {"one", "two", "three"})
        listener.OnLog(1, "Input", std::string(message));
    int calls = 0;
    EXPECT_THROW(listener.Enumerate([&](const LogEntry&) {
        ++calls;
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
    const std::vector<LogEntry> rest = Drain(listener);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].Message, "two");
    EXPECT_EQ(rest[1].ToString(), "LogEntry { Level = 1, Category = Input, Message = three }");
    listener.OnLog(1, "Input", std::string("x"));
    listener.Enumerate(nullptr);
    EXPECT_TRUE(Drain(listener).empty());
}

// The instant listener raises its handlers at once; a removed handler is not raised again.
TEST(InstantLoggerListenerTest, RaisesCurrentHandlers) {
    InstantLoggerListener listener;
    std::vector<std::string> seen;
    const auto handle =
        listener.AddLog([&](int level, std::string_view category, const std::string& message) {
            seen.push_back(std::to_string(level) + std::string(category) + message);
        });
    listener.OnLog(4, "Input", std::string("x"));
    listener.RemoveLog(handle);
    listener.OnLog(4, "Input", std::string("y"));
    EXPECT_EQ(seen, std::vector<std::string>{"4Inputx"});
}

// A stream line is the UTC time in round-trip form, the level, the category and the message; text
// that is not UTF-8 fails and writes nothing.
TEST(StreamLoggerListenerTest, WritesOneLinePerMessage) {
    std::ostringstream stream;
    const auto fixed = std::chrono::system_clock::time_point(std::chrono::seconds(1798684501)) +
                       std::chrono::microseconds(123456) + std::chrono::nanoseconds(700);
    StreamLoggerListener listener(stream, [fixed] { return fixed; });
    listener.SetAutoFlush(true);
    listener.OnLog(3, "Input", std::string("x \u00B7"));
    EXPECT_EQ(stream.str(), "[2026-12-31T02:35:01.1234567Z] [3] <Input> x \u00B7\n");
    EXPECT_THROW(listener.OnLog(3, "Input", std::string("\xC3\x28")), Engine::ArgumentException);
    EXPECT_THROW(listener.OnLog(3, "Input", std::string("\xED\xA0\x80")), Engine::ArgumentException);
    EXPECT_EQ(stream.str(), "[2026-12-31T02:35:01.1234567Z] [3] <Input> x \u00B7\n");
}

}  // namespace
}  // namespace Halvoric::Common::Logging

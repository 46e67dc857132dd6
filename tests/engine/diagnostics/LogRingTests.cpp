#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/diagnostics/LogRing.h"

namespace Engine {
namespace {

std::string Recent(const LogRing& ring, std::size_t count) {
    std::string text;
    ring.CopyRecent(count, text);
    return text;
}

// The ring keeps the newest lines, oldest first, with warnings and worse marked; a line's own
// breaks end it and a long line is cut, so one entry is always one console row.
TEST(LogRingTest, KeepsTheNewestLinesAsRows) {
    Log::ScopedCapture capture;
    LogRing ring(3);
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three\nsecond line");
    Log::Info("four");
    EXPECT_EQ(ring.Count(), 3u);
    EXPECT_EQ(Recent(ring, 10), "[Warning] two\n[Error] three\nfour");
    EXPECT_EQ(Recent(ring, 1), "four");

    const std::uint64_t version = ring.Version();
    Log::Exception(std::runtime_error(std::string(500, 'x')));
    EXPECT_NE(ring.Version(), version);
    EXPECT_EQ(Recent(ring, 1), "[Exception] " + std::string(LogRing::kMaxLineLength, 'x'));
}

// Lines logged on other threads land in the ring; once the ring is gone the log no longer calls it.
TEST(LogRingTest, ListensWhileItLives) {
    Log::ScopedCapture capture;
    {
        LogRing ring(100);
        std::thread worker([] {
            for (int i = 0; i < 50; ++i)
                Log::Info("from the worker");
        });
        worker.join();
        EXPECT_EQ(ring.Count(), 50u);
    }
    Log::Info("after the ring");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "after the ring"));
}

}  // namespace
}  // namespace Engine

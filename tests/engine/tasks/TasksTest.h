#pragma once

// A fixture for the task suites: a scheduler of the test's own, a fixed-step frame clock and a
// hand-driven real-time clock, an event list that coroutines write to, and a log capture.
// Coroutines in these suites take what they touch as parameters (never lambda captures), so one
// resumed while the scheduler shuts down at the end of a test still finds it alive.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

using Events = std::vector<std::string>;

class TasksTest : public ::testing::Test {
  protected:
    static constexpr double kFrameSeconds = 0.25;
    static constexpr double kRealSecondsPerFrame = 0.5;

    TasksTest() {
        real_seconds_ = 0.0;
        Time::SetSourceClock(&RealSeconds);
        Time::Reset();
    }
    ~TasksTest() override {
        scheduler_.reset();
        Time::SetSourceClock(nullptr);
        Time::Reset();
    }

    // One frame as the application loop runs it, with the components' part left out.
    void Frame() {
        Time::AdvanceFrame(kFrameSeconds);
        real_seconds_ += kRealSecondsPerFrame;
        scheduler_->Run(PlayerLoopTiming::Update);
        scheduler_->Run(PlayerLoopTiming::LateUpdate);
        scheduler_->Run(PlayerLoopTiming::EndOfFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    static double RealSeconds() { return real_seconds_; }
    static inline double real_seconds_ = 0.0;

    Log::ScopedCapture log_;
    Events events_;
    std::optional<MainThreadScheduler> scheduler_{std::in_place};
};

}  // namespace Engine

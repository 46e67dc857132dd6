#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Time.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/DelayAwaiter.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TasksTest.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "engine/tasks/YieldAwaiter.h"

namespace Engine {
namespace {

const char* TimingName(PlayerLoopTiming timing) {
    switch (timing) {
        case PlayerLoopTiming::Update:
            return "update";
        case PlayerLoopTiming::LateUpdate:
            return "late update";
        case PlayerLoopTiming::EndOfFrame:
            return "end of frame";
    }
    return "?";
}

Task<void> YieldOnce(Events& events, std::string name, PlayerLoopTiming timing, bool next_frame) {
    if (next_frame)
        co_await NextFrame(timing);
    else
        co_await Yield(timing);
    events.push_back(name + " in frame " + std::to_string(Time::FrameCount()));
}

Task<void> YieldTwice(Events& events) {
    co_await Yield(PlayerLoopTiming::Update);
    events.push_back("twice 1 in frame " + std::to_string(Time::FrameCount()));
    co_await Yield(PlayerLoopTiming::Update);
    events.push_back("twice 2 in frame " + std::to_string(Time::FrameCount()));
}

// Awaits started during a frame's Update phase resume at their timing in registration order:
// Yield at the next run of its timing (this frame's LateUpdate and end of frame), NextFrame only
// in a later frame, posted work before the waits of a run, and an await made while a run resumes
// waits for the next run of that timing.
TEST_F(TasksTest, AwaitsResumeAtTheirTimingInOrder) {
    Time::AdvanceFrame(kFrameSeconds);
    for (PlayerLoopTiming timing :
         {PlayerLoopTiming::EndOfFrame, PlayerLoopTiming::LateUpdate, PlayerLoopTiming::Update}) {
        YieldOnce(events_, std::string("next ") + TimingName(timing), timing, true).Forget();
        YieldOnce(events_, std::string("yield ") + TimingName(timing), timing, false).Forget();
    }
    YieldTwice(events_).Forget();
    scheduler_->Post([this] { events_.push_back("posted"); });
    for (int frame = 1; frame <= 2; ++frame) {
        if (frame > 1)
            Time::AdvanceFrame(kFrameSeconds);
        for (PlayerLoopTiming timing :
             {PlayerLoopTiming::Update, PlayerLoopTiming::LateUpdate, PlayerLoopTiming::EndOfFrame}) {
            events_.push_back(std::string("-- ") + TimingName(timing));
            scheduler_->Run(timing);
        }
    }
    EXPECT_EQ(events_, (Events{
                           "-- update",
                           "posted",
                           "yield update in frame 1",
                           "twice 1 in frame 1",
                           "-- late update",
                           "yield late update in frame 1",
                           "-- end of frame",
                           "yield end of frame in frame 1",
                           "-- update",
                           "next update in frame 2",
                           "twice 2 in frame 2",
                           "-- late update",
                           "next late update in frame 2",
                           "-- end of frame",
                           "next end of frame in frame 2",
                       }));
}

Task<void> DelayFor(Events& events, std::string name, double seconds, DelayType type) {
    co_await Delay(seconds, type);
    events.push_back(name + " in frame " + std::to_string(Time::FrameCount()));
}

// With the time scale at 0 a scaled delay stands still while unscaled and real-time delays run;
// once the scale is back the scaled delay counts from where it was. Frames advance 0.25 s of
// frame time and 0.5 s of real time.
TEST_F(TasksTest, DelaysRunOnTheirOwnClock) {
    Time::SetTimeScale(0.0f);
    Frame();
    DelayFor(events_, "scaled", 1.0, DelayType::DeltaTime).Forget();
    DelayFor(events_, "unscaled", 1.0, DelayType::UnscaledDeltaTime).Forget();
    DelayFor(events_, "realtime", 1.0, DelayType::Realtime).Forget();
    DelayFor(events_, "zero", 0.0, DelayType::DeltaTime).Forget();
    Frames(9);
    EXPECT_EQ(events_, (Events{"zero in frame 2", "realtime in frame 3", "unscaled in frame 5"}));

    Time::SetTimeScale(2.0f);
    Frames(2);
    EXPECT_EQ(events_.back(), "scaled in frame 12");
    EXPECT_THROW((void)Delay(-1.0), ArgumentOutOfRangeException);
}

Task<void> WaitFor(Events& events, int& counter, int target) {
    try {
        co_await WaitUntil([&counter, target] {
            if (counter < 0)
                throw InvalidOperationException("negative");
            return counter >= target;
        });
        events.push_back("reached " + std::to_string(target) + " in frame " +
                         std::to_string(Time::FrameCount()));
    } catch (const InvalidOperationException& error) {
        events.push_back(std::string("failed: ") + error.what());
    }
}

// A condition that already holds ends the wait without suspending; otherwise it is asked at each
// Update, and a condition that throws ends the wait with its exception.
TEST_F(TasksTest, WaitUntilAsksItsConditionEachFrame) {
    int counter = 0;
    WaitFor(events_, counter, 0).Forget();
    WaitFor(events_, counter, 2).Forget();
    counter = 1;
    Frame();
    counter = 2;
    Frame();
    int broken = 0;
    WaitFor(events_, broken, 1).Forget();
    broken = -1;
    Frame();
    EXPECT_EQ(events_, (Events{"reached 0 in frame 0", "reached 2 in frame 2", "failed: negative"}));
}

Task<void> WaitAndReport(Events& events, std::string name) {
    for (const char* wait : {" delay", " retry"}) {
        try {
            co_await Delay(100.0);
            events.push_back(name + wait + " ended");
        } catch (const OperationCanceledException&) {
            events.push_back(name + wait + " canceled");
        }
    }
}

// A scheduler that goes away resumes what still waits on it with a cancellation, and waits
// started while it shuts down end at once, so no coroutine is left suspended.
TEST_F(TasksTest, ShutdownCancelsPendingWaits) {
    WaitAndReport(events_, "first").Forget();
    WaitAndReport(events_, "second").Forget();
    scheduler_.reset();
    EXPECT_EQ(events_, (Events{"first delay canceled", "first retry canceled", "second delay canceled",
                               "second retry canceled"}));
}

}  // namespace
}  // namespace Engine

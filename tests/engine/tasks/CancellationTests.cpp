#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Time.h"
#include "engine/tasks/CancellationTokenRegistration.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/DelayAwaiter.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TasksTest.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "engine/tasks/YieldAwaiter.h"

namespace Engine {
namespace {

enum class WaitKind { Yield, NextFrame, Delay, WaitUntil };

Task<void> WaitOn(Events& events, std::string name, WaitKind kind, CancellationToken token) {
    try {
        switch (kind) {
            case WaitKind::Yield:
                co_await Yield(PlayerLoopTiming::EndOfFrame, token);
                break;
            case WaitKind::NextFrame:
                co_await NextFrame(PlayerLoopTiming::LateUpdate, token);
                break;
            case WaitKind::Delay:
                co_await Delay(5.0, DelayType::UnscaledDeltaTime, token);
                break;
            case WaitKind::WaitUntil:
                co_await WaitUntil([] { return false; }, token);
                break;
        }
        events.push_back(name + " ended");
    } catch (const OperationCanceledException&) {
        events.push_back(name + " canceled in frame " + std::to_string(Time::FrameCount()));
    }
}

// Cancelling a source ends every await on its token inside Cancel, in the order they started,
// and never resumes them again; awaits on other tokens go on, and an await on a token that is
// already cancelled ends without suspending.
TEST_F(TasksTest, CancellingEndsEveryAwaitOnTheToken) {
    CancellationTokenSource source;
    CancellationTokenSource other;
    const struct {
        const char* name;
        WaitKind kind;
    } kWaits[] = {{"yield", WaitKind::Yield},
                  {"next frame", WaitKind::NextFrame},
                  {"delay", WaitKind::Delay},
                  {"wait until", WaitKind::WaitUntil}};
    for (const auto& wait : kWaits)
        WaitOn(events_, wait.name, wait.kind, source.Token()).Forget();
    WaitOn(events_, "other", WaitKind::Delay, other.Token()).Forget();
    Time::AdvanceFrame(kFrameSeconds);
    scheduler_->Run(PlayerLoopTiming::Update);
    source.Cancel();
    EXPECT_EQ(events_, (Events{"yield canceled in frame 1", "next frame canceled in frame 1",
                               "delay canceled in frame 1", "wait until canceled in frame 1"}));
    WaitOn(events_, "late", WaitKind::Yield, source.Token()).Forget();
    EXPECT_EQ(events_.back(), "late canceled in frame 1");

    events_.clear();
    Frames(30);
    EXPECT_EQ(events_, (Events{"other ended"}));
}

// A cancel-after timer fires at the first Update at which its delay has passed on its clock:
// with the time scale at 0 the scaled one never fires, the unscaled one after 1 s of frames and
// the real-time one after 1 s of the real clock. A later call replaces the delay.
TEST_F(TasksTest, CancelAfterFollowsItsClock) {
    Time::SetTimeScale(0.0f);
    const struct {
        const char* name;
        DelayType type;
    } kTimers[] = {{"scaled", DelayType::DeltaTime},
                   {"unscaled", DelayType::UnscaledDeltaTime},
                   {"realtime", DelayType::Realtime}};
    std::vector<CancellationTokenSource> sources(3);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        sources[i].CancelAfter(1.0, kTimers[i].type);
        WaitOn(events_, kTimers[i].name, WaitKind::WaitUntil, sources[i].Token()).Forget();
    }
    CancellationTokenSource replaced;
    replaced.CancelAfter(0.25, DelayType::UnscaledDeltaTime);
    replaced.CancelAfter(2.0, DelayType::UnscaledDeltaTime);
    WaitOn(events_, "replaced", WaitKind::WaitUntil, replaced.Token()).Forget();
    Frames(12);
    EXPECT_EQ(events_, (Events{"realtime canceled in frame 2", "unscaled canceled in frame 4",
                               "replaced canceled in frame 8"}));
    EXPECT_FALSE(sources[0].IsCancellationRequested());
    EXPECT_THROW(sources[0].CancelAfter(-1.0), ArgumentOutOfRangeException);
}

// A linked source cancels with any parent (at once when a parent already is), its own
// cancellation leaves the parents alone, and once destroyed it no longer listens to them.
TEST_F(TasksTest, LinkedSourcesFollowTheirParents) {
    CancellationTokenSource first;
    CancellationTokenSource second;
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({first.Token(), second.Token()});
    second.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(first.IsCancellationRequested());

    CancellationTokenSource late = CancellationTokenSource::CreateLinkedTokenSource({second.Token()});
    EXPECT_TRUE(late.IsCancellationRequested());

    CancellationTokenSource child = CancellationTokenSource::CreateLinkedTokenSource({first.Token()});
    child.Cancel();
    EXPECT_FALSE(first.IsCancellationRequested());

    std::optional<CancellationTokenSource> gone(
        CancellationTokenSource::CreateLinkedTokenSource({first.Token()}));
    CancellationToken kept = gone->Token();
    gone.reset();
    first.Cancel();
    EXPECT_FALSE(kept.IsCancellationRequested());
}

// A registered callback runs once at cancellation (at once when the token already is cancelled),
// not after Unregister or the registration's destruction, and may destroy the source that runs it.
TEST_F(TasksTest, RegisteredCallbacksRunOnceUnlessRemoved) {
    auto source = std::make_unique<CancellationTokenSource>();
    CancellationToken token = source->Token();
    CancellationTokenRegistration kept = token.Register([this] { events_.push_back("kept"); });
    CancellationTokenRegistration removed = token.Register([this] { events_.push_back("removed"); });
    {
        CancellationTokenRegistration scoped = token.Register([this] { events_.push_back("scoped"); });
    }
    CancellationTokenRegistration destroys = token.Register([this, &source] {
        events_.push_back("destroys source");
        source.reset();
    });
    EXPECT_TRUE(removed.Unregister());
    source->Cancel();
    EXPECT_FALSE(kept.Unregister());
    CancellationTokenRegistration late = token.Register([this] { events_.push_back("late"); });
    EXPECT_EQ(events_, (Events{"kept", "destroys source", "late"}));
    EXPECT_TRUE(CancellationToken::None().Register([this] { events_.push_back("none"); }).Unregister() ==
                false);
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
}

// The object that starts a flow owns the source its flow waits on and cancels it when it is
// destroyed: the flow ends inside the destruction, while the owner is still whole, and nothing
// resumes into the freed owner afterwards (the sanitised build checks the memory).
class Blinker {
  public:
    explicit Blinker(Events& events) : events_(events) {}
    ~Blinker() { destroy_.Cancel(); }

    Task<void> BlinkAsync(CancellationToken token) {
        try {
            for (;;) {
                co_await Yield(PlayerLoopTiming::Update, token);
                events_.push_back("blink " + std::to_string(++blinks_));
            }
        } catch (const OperationCanceledException&) {
            events_.push_back("stopped after " + std::to_string(blinks_));
        }
    }
    CancellationToken DestroyToken() const { return destroy_.Token(); }

  private:
    Events& events_;
    int blinks_ = 0;
    CancellationTokenSource destroy_;
};

TEST_F(TasksTest, OwnerDestructionEndsItsFlows) {
    auto blinker = std::make_unique<Blinker>(events_);
    blinker->BlinkAsync(blinker->DestroyToken()).Forget();
    Frames(2);
    blinker.reset();
    EXPECT_EQ(events_, (Events{"blink 1", "blink 2", "stopped after 2"}));
    Frames(2);
    EXPECT_EQ(events_.size(), 3u);
}

}  // namespace
}  // namespace Engine

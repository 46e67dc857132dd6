#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "input/core/FakeHandler.h"

namespace Halvoric::Input {
namespace {

using Testing::FakeHandler;

struct Counter {
    void OnInput(InputIdentifier, InputFrame) { calls.fetch_add(1); }
    InputFrameHandler Input() { return InputFrameHandler::Bind<&Counter::OnInput>(this); }
    std::atomic<int> calls = 0;
};

// While another thread feeds without pause, subscribers come and go on this thread: once a removal
// returns, the removed subscriber is never called again, so it can be freed at once (the sanitizers
// see any call on freed memory).
TEST(CallbackRaceTest, RemovedSubscriberIsNeverCalledAfterRemoval) {
    FakeHandler handler;
    Counter keeper;
    handler.AddOnInput(keeper.Input());
    std::atomic<bool> stop = false;
    std::thread feeder([&] {
        while (!stop.load())
            handler.Feed(0, 1, InputFrame(0.0, {1.0F, 1.0F}));
    });

    for (int round = 0; round < 300; ++round) {
        auto transient = std::make_unique<Counter>();
        handler.AddOnInput(transient->Input());
        const int seen_by_keeper = keeper.calls.load();
        while (keeper.calls.load() < seen_by_keeper + 2)
            std::this_thread::yield();
        handler.RemoveOnInput(transient->Input());
        const int at_removal = transient->calls.load();
        const int keeper_at_removal = keeper.calls.load();
        while (keeper.calls.load() < keeper_at_removal + 2)
            std::this_thread::yield();
        EXPECT_EQ(transient->calls.load(), at_removal);
        transient.reset();
    }
    stop.store(true);
    feeder.join();
    EXPECT_EQ(handler.deactivations, 0);
}

// A subscriber that removes itself and a later one while being fed: the later one is not called in
// that same feed, and nothing deadlocks.
TEST(CallbackRaceTest, RemovalFromInsideAFeedSkipsTheRemoved) {
    FakeHandler handler;
    struct Remover {
        FakeHandler* handler;
        InputFrameHandler later;
        int calls = 0;
        void OnInput(InputIdentifier, InputFrame) {
            ++calls;
            handler->RemoveOnInput(InputFrameHandler::Bind<&Remover::OnInput>(this));
            handler->RemoveOnInput(later);
        }
    };
    Counter later;
    Remover remover{&handler, later.Input()};
    handler.AddOnInput(InputFrameHandler::Bind<&Remover::OnInput>(&remover));
    handler.AddOnInput(later.Input());
    std::thread feeder([&] { handler.Feed(0, 1, InputFrame(0.0, {1.0F, 1.0F})); });
    feeder.join();
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(later.calls.load(), 0);
    EXPECT_EQ(handler.deactivations, 1);
}

}  // namespace
}  // namespace Halvoric::Input

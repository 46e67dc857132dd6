#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "input/common/logging/BufferedLoggerListener.h"
#include "input/core/FakeHandler.h"
#include "input/core/InputManager.h"
#include "input/core/Shared.h"
#include "input/core/SimpleInputConsumer.h"

namespace Halvoric::Input {
namespace Testing {

// Handler kinds for the manager, outside the anonymous namespace so their qualified names are plain.
class Good : public FakeHandler {};
class Unsupported : public FakeHandler {
  public:
    Unsupported() { throw ::Engine::NotSupportedException("no touch here"); }
};
class Broken : public FakeHandler {
  public:
    explicit Broken(std::string reason) { throw std::runtime_error(reason); }
};

}  // namespace Testing

namespace {

using Testing::Broken;
using Testing::FakeHandler;
using Testing::Good;
using Testing::Unsupported;

struct Recorder {
    void OnInput(InputIdentifier identifier, InputFrame frame) {
        frames.push_back(std::to_string(identifier.Id) + " " + frame.ToString());
    }
    void OnBatch(InputHandler*, double time) { batches.push_back(time); }
    InputFrameHandler Input() { return InputFrameHandler::Bind<&Recorder::OnInput>(this); }
    InputBatchHandler BatchEnd() { return InputBatchHandler::Bind<&Recorder::OnBatch>(this); }

    std::vector<std::string> frames;
    std::vector<double> batches;
};

// The first subscriber activates and the last one leaving deactivates; a callback added twice is
// held once (and moves to the end), and removing from an empty list or removing a stranger does
// nothing. Batch subscribers never activate.
TEST(InputHandlerTest, ActivationFollowsFrameSubscribers) {
    FakeHandler handler;
    Recorder first;
    Recorder second;
    handler.RemoveOnInput(first.Input());
    EXPECT_EQ(handler.deactivations, 0);

    handler.AddOnBatch(first.BatchEnd());
    EXPECT_EQ(handler.activations, 0);
    handler.AddOnInput(first.Input());
    handler.AddOnInput(second.Input());
    handler.AddOnInput(first.Input());
    EXPECT_EQ(handler.activations, 1);

    std::vector<std::string> order;
    handler.Feed(0, 3, InputFrame(0.5, {1.0F, 2.0F}));
    handler.Batch(0.5);
    EXPECT_EQ(first.frames, std::vector<std::string>{"3 (1, 2, 0, 0)@0.5"});
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(first.batches, std::vector<double>{0.5});

    Recorder stranger;
    handler.RemoveOnInput(stranger.Input());
    handler.RemoveOnInput(first.Input());
    EXPECT_EQ(handler.deactivations, 0);
    handler.RemoveOnInput(second.Input());
    EXPECT_EQ(handler.deactivations, 1);
    handler.AddOnInput(second.Input());
    EXPECT_EQ(handler.activations, 2);
}

// Subscribers are called in list order; adding one again moves it behind the others.
TEST(InputHandlerTest, ReAddingMovesToTheEnd) {
    FakeHandler handler;
    std::vector<int> calls;
    struct Tagged {
        std::vector<int>* calls;
        int tag;
        void OnInput(InputIdentifier, InputFrame) { calls->push_back(tag); }
    };
    Tagged a{&calls, 1};
    Tagged b{&calls, 2};
    const auto bind = [](Tagged& t) { return InputFrameHandler::Bind<&Tagged::OnInput>(&t); };
    handler.AddOnInput(bind(a));
    handler.AddOnInput(bind(b));
    handler.AddOnInput(bind(a));
    handler.Feed(0, 0, InputFrame(0.0));
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
}

class InputManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { Shared::Logger().AddListener(log_); }
    void TearDown() override {
        Shared::Logger().RemoveListener(log_);
        InputManager::HandlerRegistries().Clear();
    }
    std::vector<Common::Logging::LogEntry> Lines() {
        std::vector<Common::Logging::LogEntry> lines;
        log_->Enumerate([&](const Common::Logging::LogEntry& entry) { lines.push_back(entry); });
        return lines;
    }
    std::shared_ptr<Common::Logging::BufferedLoggerListener> log_ =
        std::make_shared<Common::Logging::BufferedLoggerListener>();
};

// Kinds that fail to start are logged at level 3 (not-supported by its message, others by their
// full text) and left out; the others are created, inactive, and found by their qualified name.
TEST_F(InputManagerTest, CreatesWhatStartsAndLogsTheRest) {
    InputManager::HandlerRegistries().Add<Unsupported>();
    InputManager::HandlerRegistries().Add<Broken>(std::string("first reason"));
    InputManager::HandlerRegistries().Add<Good>();
    InputManager::HandlerRegistries().Add<Broken>(std::string("boom"));
    ASSERT_EQ(InputManager::HandlerRegistries().Entries().size(), 3u);

    InputManager manager;
    const std::vector<Common::Logging::LogEntry> expected{
        {3, "Input", "Attempted to initialize Unsupported: no touch here"},
        {3, "Input", "An error occurred while initializing Broken: boom"},
        {1, "Input", "Initialized Good"},
    };
    EXPECT_EQ(Lines(), expected);

    std::vector<InputHandler*> handlers;
    manager.EnumerateHandlers([&](InputHandler& handler) { handlers.push_back(&handler); });
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_EQ(dynamic_cast<Good*>(handlers[0])->activations, 0);
    EXPECT_EQ(manager.GetHandlerByTypeName("Halvoric.Input.Testing.Good"), handlers[0]);
    EXPECT_EQ(manager.GetHandlerByTypeName("Halvoric.Input.Testing.Broken"), nullptr);
    EXPECT_EQ(manager.GetHandlerByTypeName("No.Such.Type"), nullptr);
}

// The consumer records first sightings from a null frame at the new time, removes pointers on their
// null frame, records a null frame of an unknown pointer without touching the table, and drains the
// events in order.
TEST_F(InputManagerTest, SimpleConsumerTracksPointers) {
    InputManager::HandlerRegistries().Add<Good>();
    InputManager manager;
    FakeHandler* handler = nullptr;
    manager.EnumerateHandlers([&](InputHandler& h) { handler = dynamic_cast<FakeHandler*>(&h); });
    ASSERT_NE(handler, nullptr);

    SimpleInputConsumer consumer(manager);
    consumer.Activate();
    EXPECT_EQ(handler->activations, 1);
    handler->Feed(0, 1, InputFrame(1.0, {1.0F, 1.0F}));
    handler->Feed(0, 2, InputFrame(1.5, {2.0F, 2.0F}));
    handler->Feed(0, 1, InputFrame(2.0, {3.0F, 3.0F}));
    handler->Feed(0, 1, InputFrame(2.5));
    handler->Feed(0, 9, InputFrame(3.0));

    std::vector<std::string> events;
    consumer.EnumerateEvents([&](const InputEvent& event) {
        events.push_back(std::to_string(event.Identifier.Id) + " " + event.From.ToString() + " -> " +
                         event.To.ToString());
    });
    EXPECT_EQ(events,
              (std::vector<std::string>{"1 null@1 -> (1, 1, 0, 0)@1", "2 null@1.5 -> (2, 2, 0, 0)@1.5",
                                        "1 (1, 1, 0, 0)@1 -> (3, 3, 0, 0)@2", "1 (3, 3, 0, 0)@2 -> null@2.5",
                                        "9 null@3 -> null@3"}));
    std::vector<int> active;
    consumer.EnumerateActiveIdentifiers(
        [&](const InputIdentifier& id, const InputFrame&) { active.push_back(id.Id); });
    EXPECT_EQ(active, std::vector<int>{2});

    consumer.Deactivate();
    EXPECT_EQ(handler->deactivations, 1);
    int left = 0;
    consumer.EnumerateEvents([&](const InputEvent&) { ++left; });
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace Halvoric::Input

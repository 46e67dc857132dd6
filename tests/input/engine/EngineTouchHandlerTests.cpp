#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/TouchInput.h"
#include "input/engine/EngineTouchHandler.h"
#include "input/engine/EngineTouchReceiver.h"

namespace Halvoric::Input::Engine {
namespace {

using ::Engine::TouchInput;

// A platform whose event poll reports the finger events the test scripted for that poll.
class FingerPlatform final : public ::Engine::NullPlatform {
  public:
    void PollEvents() override {
        ++polls;
        if (on_poll)
            on_poll(polls);
    }

    int polls = 0;
    std::function<void(int)> on_poll;
};

struct Fed {
    std::int32_t id;
    InputFrame frame;
};

// What the handler hands to its subscribers: frames, and the batch times.
struct Recorder {
    void OnInput(InputIdentifier identifier, InputFrame frame) { frames.push_back({identifier.Id, frame}); }
    void OnBatch(InputHandler*, double time) { batches.push_back(time); }

    std::vector<Fed> frames;
    std::vector<double> batches;
};

class EngineTouchHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TouchInput::ResetForTesting();
        TouchInput::SetTouchSupported(true);
        ::Engine::SceneRegistry::Register("Tests/Touch Scene.scene", [](::Engine::Scene) {});
        app_ = std::make_unique<::Engine::Application>(platform_, ::Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Touch Scene");
    }
    void TearDown() override {
        handler_.reset();
        app_.reset();
        TouchInput::ResetForTesting();
    }

    void Subscribe() {
        handler_ = std::make_unique<EngineTouchHandler>();
        handler_->AddOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&recorder_));
        handler_->AddOnBatch(InputBatchHandler::Bind<&Recorder::OnBatch>(&recorder_));
    }
    void Unsubscribe() { handler_->RemoveOnInput(InputFrameHandler::Bind<&Recorder::OnInput>(&recorder_)); }
    static ::Engine::GameObject* ReceiverObject() {
        auto* receiver = ::Engine::Object::FindFirstObjectByType<EngineTouchReceiver>();
        return receiver != nullptr ? &receiver->GetGameObject() : nullptr;
    }

    FingerPlatform platform_;
    std::unique_ptr<::Engine::Application> app_;
    std::unique_ptr<EngineTouchHandler> handler_;
    Recorder recorder_;
};

// A finger that goes down is fed at its start time, a move at the time of the move, a finger that
// stays still not at all, and a lift feeds its last position and then a null frame at the same
// time; every frame ends with a batch at the engine's real time.
TEST_F(EngineTouchHandlerTest, FeedsChangedFingersAndEndsLiftsWithANullFrame) {
    platform_.on_poll = [](int poll) {
        if (poll == 2) {
            TouchInput::FingerDown(5, {100, 200}, 0.010);
            TouchInput::FingerMove(5, {101, 201}, 0.012);
        } else if (poll == 3) {
            TouchInput::FingerDown(6, {300, 400}, 0.030);
        } else if (poll == 5) {
            TouchInput::FingerUp(5, {110, 210}, 0.070);
        }
    };
    Subscribe();
    for (int i = 0; i < 5; ++i)
        app_->RunFrame();

    struct Expected {
        std::int32_t id;
        bool null;
        double time;
        float x;
        float y;
    };
    const Expected expected[] = {
        {0, false, 0.010, 101, 201},
        {1, false, 0.030, 300, 400},
        {0, false, 0.070, 110, 210},
        {0, true, 0.070, 0, 0},
    };
    ASSERT_EQ(recorder_.frames.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Fed& fed = recorder_.frames[i];
        EXPECT_EQ(fed.id, expected[i].id) << i;
        EXPECT_EQ(fed.frame.IsNull, expected[i].null) << i;
        EXPECT_DOUBLE_EQ(fed.frame.Time, expected[i].time) << i;
        if (!expected[i].null) {
            EXPECT_EQ(fed.frame.Vector.X, expected[i].x) << i;
            EXPECT_EQ(fed.frame.Vector.Y, expected[i].y) << i;
        }
    }
    // The handler's frames are in screen pixels already: the cue maps them to themselves.
    const InputFrame screen = handler_->ReferenceCue().InverseTransform(
        recorder_.frames[0].frame, InputVector(1920.0F, 1080.0F, 0.0F, 0.0F));
    EXPECT_EQ(screen.Vector.X, 101.0F);
    EXPECT_EQ(screen.Vector.Y, 201.0F);
    ASSERT_EQ(recorder_.batches.size(), 5u);
    EXPECT_DOUBLE_EQ(recorder_.batches.back(), handler_->GetCurrentTimestamp());
}

// The receiver object exists, with extended tracking on, exactly while the handler has input
// subscribers; a receiver whose handler left feeds nothing more.
TEST_F(EngineTouchHandlerTest, TheReceiverLivesWhileTheHandlerIsActive) {
    EXPECT_EQ(ReceiverObject(), nullptr);
    Subscribe();
    app_->RunFrame();
    ASSERT_NE(ReceiverObject(), nullptr);
    EXPECT_EQ(ReceiverObject()->Name(), EngineTouchHandler::kReceiverName);
    EXPECT_TRUE(TouchInput::ExtendedTracking());

    Unsubscribe();
    platform_.on_poll = [](int) { TouchInput::FingerDown(1, {1, 1}, 1.0); };
    app_->RunFrame();
    EXPECT_EQ(ReceiverObject(), nullptr);
    EXPECT_FALSE(TouchInput::ExtendedTracking());
    EXPECT_TRUE(recorder_.frames.empty());
}

// Without a touchscreen the handler cannot be made; its only source number is 0, "Touch".
TEST_F(EngineTouchHandlerTest, NeedsATouchscreenAndNamesOneSource) {
    TouchInput::SetTouchSupported(false);
    try {
        EngineTouchHandler handler;
        FAIL();
    } catch (const ::Engine::NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "The engine's touch input is not supported on this device.");
    }
    TouchInput::SetTouchSupported(true);
    EngineTouchHandler handler;
    EXPECT_EQ(handler.GetTypeName(0), "Touch");
    EXPECT_TRUE(handler.IsNullable());
    EXPECT_EQ(handler.Dimension(), 2);
    try {
        handler.GetTypeName(1);
        FAIL();
    } catch (const ::Engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "type");
    }
}

}  // namespace
}  // namespace Halvoric::Input::Engine

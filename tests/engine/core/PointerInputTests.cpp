#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/MouseInput.h"
#include "engine/core/TouchInput.h"

namespace Engine::Testing {
namespace {

class PointerInputTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        TouchInput::ResetForTesting();
        MouseInput::ResetForTesting();
    }
    void TearDown() override {
        TouchInput::ResetForTesting();
        MouseInput::ResetForTesting();
        CoreTest::TearDown();
    }

    // The events the platform reports at the given poll.
    void AtPoll(int poll, std::function<void()> events) { scripted_.push_back({poll, std::move(events)}); }
    void Install() {
        platform_.on_poll = [this] {
            ++polls_;
            for (const auto& [poll, events] : scripted_) {
                if (poll == polls_)
                    events();
            }
        };
    }

    int polls_ = 0;
    std::vector<std::pair<int, std::function<void()>>> scripted_;
};

// Fingers keep the lowest free index while down; each frame reports what happened since the
// previous one (a finger that did not move is Stationary, a lifted one Ended once and then gone),
// with its start time, the time of its latest change and how far it moved in the frame.
TEST_F(PointerInputTest, TouchesCarryPhasesAndTimesFrameByFrame) {
    AtPoll(1, [] {
        TouchInput::FingerDown(70, {10, 20}, 1.0);
        TouchInput::FingerDown(71, {30, 40}, 1.5);
        TouchInput::FingerMove(70, {11, 21}, 1.6);
    });
    AtPoll(2, [] { TouchInput::FingerMove(71, {31, 41}, 2.0); });
    AtPoll(3, [] {
        TouchInput::FingerUp(70, {12, 22}, 3.0);
        TouchInput::FingerMove(99, {0, 0}, 3.0);
    });
    AtPoll(4, [] { TouchInput::FingerDown(72, {50, 60}, 4.0); });
    Install();

    struct Expected {
        int finger_id;
        TouchPhase phase;
        float x;
        double start_time;
        double time;
        float dx;
    };
    const std::vector<std::vector<Expected>> frames = {
        {{0, TouchPhase::Began, 11, 1.0, 1.6, 1}, {1, TouchPhase::Began, 30, 1.5, 1.5, 0}},
        {{0, TouchPhase::Stationary, 11, 1.0, 1.6, 0}, {1, TouchPhase::Moved, 31, 1.5, 2.0, 1}},
        {{0, TouchPhase::Ended, 12, 1.0, 3.0, 1}, {1, TouchPhase::Stationary, 31, 1.5, 2.0, 0}},
        {{1, TouchPhase::Stationary, 31, 1.5, 2.0, 0}, {0, TouchPhase::Began, 50, 4.0, 4.0, 0}},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        Frames(1);
        const auto touches = TouchInput::Touches();
        ASSERT_EQ(touches.size(), frames[f].size()) << "frame " << f;
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const Expected& e = frames[f][i];
            EXPECT_EQ(touches[i].finger_id, e.finger_id) << f << "/" << i;
            EXPECT_EQ(touches[i].phase, e.phase) << f << "/" << i;
            EXPECT_EQ(touches[i].position.x, e.x) << f << "/" << i;
            EXPECT_EQ(touches[i].start_time, e.start_time) << f << "/" << i;
            EXPECT_EQ(touches[i].time, e.time) << f << "/" << i;
            EXPECT_EQ(touches[i].delta.x, e.dx) << f << "/" << i;
        }
    }
}

// A mouse press and a release are each seen for one frame; the button counts as held in between,
// the position follows every event, and the movement of a frame sums its events' (the first
// position ever reported moves nothing).
TEST_F(PointerInputTest, MouseButtonsArePressedHeldAndReleased) {
    AtPoll(1, [] { MouseInput::Press(MouseInput::kLeft, {5, 6}); });
    AtPoll(2, [] { MouseInput::Move({7, 8}); });
    AtPoll(3, [] { MouseInput::Release(MouseInput::kLeft, {9, 10}); });
    AtPoll(4, [] {
        MouseInput::Press(MouseInput::kLeft, {1, 1});
        MouseInput::Release(MouseInput::kLeft, {1, 1});
        MouseInput::Press(7, {2, 2});
    });
    Install();
    struct Expected {
        bool down, held, up;
        float x, dx;
    };
    const Expected frames[] = {{true, true, false, 5, 0},
                               {false, true, false, 7, 2},
                               {false, false, true, 9, 2},
                               {true, false, true, 2, -7}};
    for (const Expected& e : frames) {
        Frames(1);
        EXPECT_EQ(MouseInput::GetButtonDown(MouseInput::kLeft), e.down) << polls_;
        EXPECT_EQ(MouseInput::GetButton(MouseInput::kLeft), e.held) << polls_;
        EXPECT_EQ(MouseInput::GetButtonUp(MouseInput::kLeft), e.up) << polls_;
        EXPECT_EQ(MouseInput::Position().x, e.x) << polls_;
        EXPECT_EQ(MouseInput::Delta().x, e.dx) << polls_;
        EXPECT_FALSE(MouseInput::GetButton(7));
    }
}

}  // namespace
}  // namespace Engine::Testing

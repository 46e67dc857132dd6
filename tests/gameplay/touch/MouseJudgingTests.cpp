#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/MouseInput.h"
#include "gameplay/judgement/JudgementService.h"
#include "gameplay/judgement/TouchCamera.h"
#include "gameplay/judgement/TouchMouseJudgeHandler.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "input/engine/extension/TouchInputSource.h"
#include "input/proxy/TouchProxyClasses.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay {
namespace {

using Engine::MouseInput;
using Halvoric::Input::Engine::Android::TouchProxyClasses;
using Halvoric::Input::Engine::Extension::TouchInputSource;
using Judgement::JudgeTypes;
using Notes::InputPhase;

constexpr Engine::Vector2 kScreen{2400.0f, 1080.0f};
constexpr const char* kHead = "OFFSET(0);\nBPM(0,100);\nBEAT(0,4);\nSV(0,1);\n";

Engine::Vector2 LaneCentre(int lane) {
    const Engine::Vector3 p = Judgement::TouchCamera::ForScreen(kScreen).WorldToScreenPoint(
        Runtime::LaneGeometry::LanePosition(lane));
    return {p.x, p.y};
}

// What the mouse does in one frame, as the platform would report it.
struct MouseFrame {
    bool press = false;
    bool release = false;
    std::optional<Engine::Vector2> move;
};

class MouseJudgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No touch proxy: the mouse is the only pointer.
        TouchInputSource::ResetStatics();
        TouchProxyClasses::ResetStatics();
        MouseInput::ResetForTesting();
        MouseInput::SetPresent(true);
    }
    void TearDown() override {
        rig_.reset();
        MouseInput::ResetForTesting();
        TouchInputSource::ResetStatics();
    }

    static void Apply(const MouseFrame& frame) {
        MouseInput::BeginFrame();
        if (frame.move)
            MouseInput::Move(*frame.move);
        if (frame.press)
            MouseInput::Press(MouseInput::kLeft, MouseInput::Position());
        if (frame.release)
            MouseInput::Release(MouseInput::kLeft, MouseInput::Position());
    }

    // A touch-mode play whose scene data chose the mouse judge; the left button goes down at
    // down_ms and up at up_ms over the point, one 1 ms frame at a time.
    std::vector<std::tuple<int, int, JudgeTypes>> Play(const std::string& notes,
                                                       Engine::Vector2 at,
                                                       int down_ms,
                                                       int up_ms,
                                                       int end_ms) {
        rig_.reset();  // One application at a time.
        rig_ = std::make_unique<Testing::GameplayRig>();
        rig_->services.judgement->SetMouseJudge(true);
        rig_->Load(kHead + notes);
        rig_->services.judgement->SetMode(Judgement::JudgementInputMode::Touch);
        MouseInput::Move(at);
        for (int t = 0; t <= end_ms; ++t) {
            Apply({t == down_ms, t == up_ms, std::nullopt});
            rig_->Frame(t);
        }
        std::vector<std::tuple<int, int, JudgeTypes>> records;
        for (const auto& record : rig_->services.score->Records())
            records.emplace_back(record.note_time_ms, record.offset_ms, record.grade);
        return records;
    }

    std::unique_ptr<Testing::GameplayRig> rig_;
};

// The mouse is one pointer with id -1 at its position: Down in the frame of the press (also when
// it is released in the same frame), Up in the frame of the release, Update while held, and no
// point while the button is up or when there is no mouse.
TEST_F(MouseJudgeTest, TheButtonGivesOnePointWithItsPhase) {
    const Engine::Vector2 lane1 = LaneCentre(1);
    struct Case {
        const char* name;
        MouseFrame frame;
        std::optional<InputPhase> phase;
    };
    const Case cases[] = {
        {"idle", {}, std::nullopt},
        {"pressed", {true, false, lane1}, InputPhase::Down},
        {"held", {}, InputPhase::Update},
        {"held and moved", {false, false, lane1}, InputPhase::Update},
        {"released", {false, true, std::nullopt}, InputPhase::Up},
        {"up again", {}, std::nullopt},
        {"pressed and released at once", {true, true, std::nullopt}, InputPhase::Down},
    };
    Judgement::TouchMouseJudgeHandler handler(kScreen);
    handler.Activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.frame);
        handler.Collect();
        if (!c.phase) {
            EXPECT_TRUE(handler.Points().empty());
            continue;
        }
        ASSERT_EQ(handler.Points().size(), 1u);
        const Notes::TouchPoint& point = handler.Points()[0];
        EXPECT_EQ(point.id, -1);
        EXPECT_EQ(point.phase, *c.phase);
        EXPECT_EQ(point.lane, 1);
        EXPECT_FLOAT_EQ(point.position.x, lane1.x);
    }
    MouseInput::SetPresent(false);
    Apply({true, false, lane1});
    handler.Collect();
    EXPECT_TRUE(handler.Points().empty());
    handler.Deactivate();
}

// A click judges a lane tap at the tick's own time (no input delay), a held button keeps a hook
// to its ending, and without the scene data's choice the touch judge ignores the mouse.
TEST_F(MouseJudgeTest, ClicksAndHoldsAreJudged) {
    constexpr JudgeTypes kP = JudgeTypes::Precise;
    constexpr JudgeTypes kE = JudgeTypes::Error;
    EXPECT_EQ(Play("TAP(1000,2);", LaneCentre(2), 990, 1000, 1300),
              (std::vector<std::tuple<int, int, JudgeTypes>>{{1000, -10, kP}}));
    EXPECT_EQ(Play("HOOK(1000,1),(2000,1);", LaneCentre(1), 1000, 2100, 2300),
              (std::vector<std::tuple<int, int, JudgeTypes>>{{2000, 0, kP}}));

    rig_.reset();
    rig_ = std::make_unique<Testing::GameplayRig>();
    rig_->Load(std::string(kHead) + "TAP(1000,2);");
    rig_->services.judgement->SetMode(Judgement::JudgementInputMode::Touch);
    MouseInput::Move(LaneCentre(2));
    for (int t = 0; t <= 1300; ++t) {
        Apply({t == 1000, t == 1010, std::nullopt});
        rig_->Frame(t);
    }
    ASSERT_EQ(rig_->services.score->Records().size(), 1u);
    EXPECT_EQ(rig_->services.score->Records()[0].grade, kE);
}

}  // namespace
}  // namespace Lumivane::Gameplay

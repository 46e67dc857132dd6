/*
 * Checks touch judging from finger to score: scripted events go in at screen points, a chart is
 * played frame by frame, and the score's records come out. The table tests share Play, which
 * builds a script and a rig, delivers the events due before each frame and returns the records in
 * the order they were scored, so the expected lists check order as well as grade. A further test
 * puts a real camera in the scene, and the last two drive the collector and the judge handler
 * without a rig. The touch sources are static state, so tests reset them around their use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/lumivane-play/TouchScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "gameplay/camera/CameraService.h"
#include "gameplay/judgement/TouchCamera.h"
#include "gameplay/judgement/TouchInputCollector.h"
#include "gameplay/judgement/TouchJudgeHandler.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "input/engine/extension/TouchInputSource.h"
#include "input/proxy/TouchProxyClasses.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay {
namespace {

using App::TouchEvent;
using App::TouchScript;
using Halvoric::Input::Engine::Android::TouchProxyClasses;
using Halvoric::Input::Engine::Extension::TouchInputSource;
using Judgement::JudgeTypes;
using Kind = TouchEvent::Kind;

// In pixels, and given both to the script and to LaneCentre's camera, so a point computed for a
// lane is read back on the same scale. The bare x values 835 and 800 in the tap cases hold only
// for this size.
constexpr Engine::Vector2 kScreen{2400.0f, 1080.0f};

// Projects the lane's position through the touch camera for kScreen and drops the depth. The
// result does not fit another screen size or a moved camera, which is why the scene camera test
// projects through its own camera.
Engine::Vector2 LaneCentre(int lane) {
    const Engine::Vector3 p = Judgement::TouchCamera::ForScreen(kScreen).WorldToScreenPoint(
        Runtime::LaneGeometry::LanePosition(lane));
    return {p.x, p.y};
}

TouchEvent At(int time_ms, int pointer, Kind kind, Engine::Vector2 screen) {
    return {time_ms, pointer, kind, screen.x, screen.y};
}

// A press of pointer 0 at one screen point from down_ms to up_ms.
std::vector<TouchEvent> Press(int down_ms, int up_ms, Engine::Vector2 screen, int pointer = 0) {
    // Equal times are allowed and put both events into one frame. Cases with a second press pass
    // pointer 1, so that a different finger takes over the hold.
    return {At(down_ms, pointer, Kind::Down, screen), At(up_ms, pointer, Kind::Up, screen)};
}

// Concatenates without sorting, so callers list the presses in time order.
std::vector<TouchEvent> Join(std::vector<std::vector<TouchEvent>> parts) {
    std::vector<TouchEvent> all;
    for (auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

using Record = std::tuple<int, int, JudgeTypes>;  // note time, offset, grade

constexpr JudgeTypes kP = JudgeTypes::Precise;
constexpr JudgeTypes kE = JudgeTypes::Error;

// A touch-mode play on the recording rig, its touches replayed through the scripted proxy frame by
// frame (1 ms), with the song paused over an optional span.
class TouchPlayTest : public ::testing::Test {
  protected:
    // The rig goes before the script that feeds it, and the static touch state is reset last. The
    // table tests also call this between cases; running it again afterwards is harmless, since
    // resetting an empty pointer does nothing.
    void TearDown() override {
        rig_.reset();
        script_.reset();
        TouchInputSource::ResetStatics();
        TouchProxyClasses::ResetStatics();
    }

    // Expects rig_ to be empty: the new rig is constructed before the assignment would destroy an
    // old one, and two applications would then exist together. The script is built first, and
    // touch mode is chosen after the chart is loaded, before frame 0.
    std::vector<Record> Play(const std::string& chart,
                             std::vector<TouchEvent> touches,
                             int end_ms,
                             std::optional<std::pair<int, int>> paused = std::nullopt) {
        script_ = std::make_unique<TouchScript>(std::move(touches), kScreen);
        rig_ = std::make_unique<Testing::GameplayRig>();
        rig_->Load(chart);
        rig_->services.judgement->SetMode(Judgement::JudgementInputMode::Touch);
        for (int t = 0; t <= end_ms; ++t) {
            // Both ends of the pause are included: with 980 to 995 the song stands still in frame
            // 980 and plays again in frame 996. The frames themselves keep running with rising
            // times.
            rig_->services.audio->playing = !paused || t < paused->first || t > paused->second;
            // Delivered before the frame, so an event at time t is judged in frame t; a press at
            // 995 on a tap at 1000 gives offset -5.
            script_->DeliverUpTo(t);
            rig_->Frame(t);
        }
        std::vector<Record> records;
        for (const auto& record : rig_->services.score->Records()) {
            records.emplace_back(record.note_time_ms, record.offset_ms, record.grade);
        }
        return records;
    }

    std::unique_ptr<TouchScript> script_;
    std::unique_ptr<Testing::GameplayRig> rig_;
};

// Every chart in these tests starts with this head, followed by its notes.
constexpr const char* kHead = "OFFSET(0);\nBPM(0,100);\nBEAT(0,4);\nSV(0,1);\n";
// A track whose origin lies on lane 2's centre at the judgement line.
std::string OnLane2Track(const std::string& notes) {
    // The notes are complete statements with their own semicolons; only the closing brace of the
    // track is added. An x of 0 inside it therefore sits under a touch at LaneCentre(2).
    return "TRACK(0,5000,255,255,255,255,1.5,0,0,4){" + notes + "};\n";
}

// One row of a table test. Only the tap test hands paused to Play; the hook and slide tests leave
// it out, so setting it there would have no effect.
struct TapCase {
    const char* name;
    std::string notes;
    std::vector<TouchEvent> touches;
    std::vector<Record> expected;
    std::optional<std::pair<int, int>> paused = std::nullopt;
};

// Pins which note a touch takes. A tap can be reached from 150 ms before its time, though at that
// distance it is graded Error, and an untouched tap is scored as missed 151 ms after it.
TEST_F(TouchPlayTest, TapsAndCatchesFollowTheMatchingRules) {
    const Engine::Vector2 lane2 = LaneCentre(2);
    // On a track through the screen's centre a tap at x 0.375 lies on lane 2's centre, one at 0.3
    // left of it, where the touch goes.
    const std::string centre_track = "TRACK(0,5000,255,255,255,255,0,0,0,4){";
    // The track tap at 0.3 is 0.075 left of lane 2's centre at 0.375, and 33 pixels is that
    // distance on this screen.
    const Engine::Vector2 left_of_lane2{lane2.x - 33.0f, lane2.y};
    // Rows list records in scoring order, not note order. In the equal distance row the touch at
    // 1000 is 10 ms from both taps; the lane tap is scored in that frame, and the track tap at 990
    // is missed at 990 + 151 = 1141, so 1010 comes first.
    const std::vector<TapCase> cases = {
        {"150 ms before reaches the tap", "TAP(1000,2);", Press(850, 860, lane2), {{1000, -150, kE}}},
        {"151 ms before does not", "TAP(1000,2);", Press(849, 860, lane2), {{1000, 151, kE}}},
        {"down and up within one tick still judge the tap",
         "TAP(1000,2);",
         Press(995, 995, lane2),
         {{1000, -5, kP}}},
        {"a neighbour lane's rectangle judges when the own lane has none",
         "TAP(1000,1);",
         Press(1000, 1010, {835.0f, lane2.y}),
         {{1000, 0, kP}}},
        {"outside the neighbour's rectangle nothing is judged",
         "TAP(1000,1);",
         Press(1000, 1010, {800.0f, lane2.y}),
         {{1000, 151, kE}}},
        {"equally far in time and space the lane tap wins",
         "TAP(1010,2);" + centre_track + "TAP(990,0.375,0.5);};",
         Press(1000, 1005, lane2),
         {{1010, -10, kP}, {990, 151, kE}}},
        {"a strictly nearer track tap wins",
         "TAP(1010,2);" + centre_track + "TAP(990,0.3,0.5);};",
         Press(1000, 1005, left_of_lane2),
         {{990, 10, kP}, {1010, 151, kE}}},
        {"a finger resting on a catch arms it with its first tick",
         OnLane2Track("CATCH(1000,0,0.5);"),
         Press(880, 1100, lane2),
         {{1000, -120, kP}}},
        {"a tap 5 ms after a catch takes the same touch",
         "TAP(1005,2);" + OnLane2Track("CATCH(1000,0,0.5);"),
         Press(1000, 1001, lane2),
         {{1005, -5, kP}, {1000, 0, kP}}},
        {"a catch claims the touch from a tap 20 ms after it",
         "TAP(1020,2);" + OnLane2Track("CATCH(1000,0,0.5);"),
         Press(1000, 1001, lane2),
         {{1000, 0, kP}, {1020, 151, kE}}},
        {"a touch during a pause judges nothing, even held on",
         "TAP(1000,2);",
         Press(990, 1100, lane2),
         {{1000, 151, kE}},
         std::make_pair(980, 995)},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Frame 1300 lies beyond the latest miss in the table, 1020 + 151 = 1171, so missed notes
        // have their records by then.
        EXPECT_EQ(Play(kHead + c.notes, c.touches, 1300, c.paused), c.expected);
        // Clears the rig and script by hand, because the fixture does this only once per test and
        // the next Play needs rig_ empty.
        TearDown();
    }
}

// A hook leaves a single record, at its ending's time, whatever part of it failed. The offset
// tells when it was decided.
TEST_F(TouchPlayTest, HookHeadBodyAndEnding) {
    const Engine::Vector2 lane1 = LaneCentre(1);
    const Engine::Vector2 lane2 = LaneCentre(2);
    const std::string hold = "HOOK(1000,1),(2000,1);";
    const std::string flick = "HOOK(1000,1),(2000,2);";
    // In the first row the offset -874 means the hook was given up at 2000 - 874 = 1126, before
    // the finger arrives at 1130. A flick at 1950 is recorded with offset 0, one at 2300 with
    // offset 300. Without a flick the ending fails at 2401, while the finger is still down until
    // 2500, so the missing move is the cause and not a lift.
    const std::vector<TapCase> cases = {
        {"a head 130 ms late fails head, body and ending at once",
         hold,
         Press(1130, 2100, lane1),
         {{2000, -874, kE}}},
        {"released 700 ms and pressed again it lives",
         hold,
         Join({Press(1000, 1200, lane1), Press(1900, 2100, lane1, 1)}),
         {{2000, 0, kP}}},
        // The lift's own tick still holds (its last frame comes before the lift), so the grace runs
        // from 1101 to 1851 and the ending fails at 1852.
        {"released 751 ms the grace runs out",
         hold,
         Join({Press(1000, 1100, lane1), Press(1900, 2100, lane1, 1)}),
         {{2000, -148, kE}}},
        {"flicked before the end the success waits for the end",
         flick,
         {At(1000, 0, Kind::Down, lane1), At(1950, 0, Kind::Move, lane2), At(2100, 0, Kind::Up, lane2)},
         {{2000, 0, kP}}},
        {"flicked after the end the success is at once",
         flick,
         {At(1000, 0, Kind::Down, lane1), At(2300, 0, Kind::Move, lane2), At(2350, 0, Kind::Up, lane2)},
         {{2000, 300, kP}}},
        {"never flicked the ending fails past 400 ms", flick, Press(1000, 2500, lane1), {{2000, 401, kE}}},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must run past 2401, where the hook that is never flicked fails.
        EXPECT_EQ(Play(kHead + c.notes, c.touches, 2600), c.expected);
        TearDown();
    }
}

// Unlike a hook, a slide leaves one record for its head and one for each node, so a failure in the
// middle need not fail the rest.
TEST_F(TouchPlayTest, SlideChainNodesAndGraces) {
    const Engine::Vector2 lane2 = LaneCentre(2);
    const std::string two = OnLane2Track("SLIDE(1000,0,0.5)[(1500,0,s,0.5,s),(2000,0,s,0.5,s)];");
    const std::string three =
        OnLane2Track("SLIDE(1000,0,0.5)[(1200,0,s,0.5,s),(1800,0,s,0.5,s),(2400,0,s,0.5,s)];");
    // An untouched head fails at 1126, and the nodes after it are recorded as Error with offset 0.
    // In the third row the finger is away from 1100 to 1550, 450 ms, so the node at 1500 still
    // succeeds. In the last row it is away for 800 ms: the node at 1200 falls within the grace,
    // the one at 1800 does not, and the touch at 1900 comes 100 ms into the next segment and saves
    // 2400.
    const std::vector<TapCase> cases = {
        {"a head touched early is recorded at its time",
         two,
         Press(900, 2100, lane2),
         {{1000, 0, kP}, {1500, 0, kP}, {2000, 0, kP}}},
        {"lifting before the head time forgets the early touch",
         two,
         Press(900, 950, lane2),
         {{1000, 126, kE}, {1500, 0, kE}, {2000, 0, kE}}},
        {"held again within 500 ms every node succeeds",
         two,
         Join({Press(1000, 1100, lane2), Press(1550, 2100, lane2, 1)}),
         {{1000, 0, kP}, {1500, 0, kP}, {2000, 0, kP}}},
        {"held again too late, the next segment revives within its 250 ms",
         three,
         Join({Press(1000, 1100, lane2), Press(1900, 2500, lane2, 1)}),
         {{1000, 0, kP}, {1200, 0, kP}, {1800, 0, kE}, {2400, 0, kP}}},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(kHead + c.notes, c.touches, 3100), c.expected);
        TearDown();
    }
}

// With the scene's camera, placed by the camera service for a 4:3 screen and then rolled, touches
// are mapped to the screen it draws on and land where it draws the lanes.
TEST_F(TouchPlayTest, TouchesLandWhereTheSceneCameraDrawsTheLanes) {
    constexpr Engine::Vector2 kSquarer{1600.0f, 1200.0f};
    // Set before the rig and camera exist, so that both start with the 4:3 size.
    Engine::Screen::SetSize(1600, 1200);
    rig_ = std::make_unique<Testing::GameplayRig>();
    Engine::GameObject& object = Engine::GameObject::Create("Gameplay Camera");
    auto& camera = object.AddComponent<Engine::Camera>();
    Camera::CameraServiceSetup setup;
    setup.gameplayCamera = &camera;
    auto& camera_service = object.AddComponent<Camera::CameraService>(setup);
    rig_->services.registry->SetCameraService(camera_service);
    // The service places the camera first and the roll is added afterwards, so the lanes are drawn
    // at a pose that a camera derived from the screen size alone would not have.
    camera_service.UpdateAt(0);
    Engine::Transform& pose = camera.GetTransform();
    pose.SetRotation(Engine::Quaternion::AngleAxis(5.0f, Engine::Vector3::Forward()) * pose.Rotation());
    // Reads the camera at the time of the call, so it must be called after the roll.
    auto drawn = [&](int lane) {
        const Engine::Vector3 p = camera.WorldToScreenPoint(Runtime::LaneGeometry::LanePosition(lane));
        return Engine::Vector2{p.x, p.y};
    };
    // Unlike in Play, the script comes after the rig, because its points depend on the scene's
    // camera. It is still in place before touch mode is chosen.
    script_ = std::make_unique<TouchScript>(Join({Press(1000, 1010, drawn(0)), Press(1500, 1510, drawn(3))}),
                                            kSquarer);
    rig_->Load(std::string(kHead) + "TAP(1000,0);TAP(1500,3);");
    rig_->services.judgement->SetMode(Judgement::JudgementInputMode::Touch);
    // Ends after 1500 + 151 = 1651, so a second tap that was not hit would show up as an Error
    // record.
    for (int t = 0; t <= 1700; ++t) {
        script_->DeliverUpTo(t);
        rig_->Frame(t);
    }
    std::vector<Record> records;
    for (const auto& record : rig_->services.score->Records()) {
        records.emplace_back(record.note_time_ms, record.offset_ms, record.grade);
    }
    EXPECT_EQ(records, (std::vector<Record>{{1000, 0, kP}, {1500, 0, kP}}));
    // The screen size outlives the test, so it is set to 1920 by 1080 again for those that follow.
    Engine::Screen::SetSize(1920, 1080);
}

// Feeds the collector directly, without a script or rig. The phases follow from the order of the
// frames of one identifier: the first is Down, a further one with a position is Update.
TEST(TouchInputCollectorTest, LiftTakesThePointersLastPosition) {
    TouchInputSource::ResetStatics();
    TouchProxyClasses::ResetStatics();
    Judgement::TouchInputCollector collector(TouchInputSource::Manager());
    const Halvoric::Input::InputIdentifier finger{{}, 7};
    collector.OnInput(finger, {1.0, {100.0f, 200.0f}});
    collector.OnInput(finger, {1.1, {110.0f, 210.0f}});
    // This frame carries a time but no position, which is how a lift arrives.
    collector.OnInput(finger, Halvoric::Input::InputFrame(1.2));
    std::vector<Judgement::TouchSample> samples;
    std::vector<Judgement::TouchInputCollector::CurrentFrame> current;
    collector.Drain(samples, current);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].phase, Notes::InputPhase::Down);
    EXPECT_EQ(samples[1].phase, Notes::InputPhase::Update);
    EXPECT_EQ(samples[2].phase, Notes::InputPhase::Up);
    // The lift keeps its own time, 1.2, and borrows the position of the frame at 1.1.
    EXPECT_EQ(samples[2].frame.Vector, (Halvoric::Input::InputVector{110.0f, 210.0f}));
    EXPECT_EQ(samples[2].frame.Time, 1.2);
    // Lists pointers that are still down, so it is empty once the finger has lifted.
    EXPECT_TRUE(current.empty());
    // samples still holds three entries when passed in again, so this checks that Drain clears the
    // caller's list as well as that the queue was emptied.
    collector.Drain(samples, current);
    EXPECT_TRUE(samples.empty());
    TouchInputSource::ResetStatics();
}

// With the statics reset there is no touch source to attach to. The handler must still go through
// Activate, Collect and Deactivate in the usual order and report no points.
TEST(TouchJudgeHandlerTest, WithoutATouchHandlerAttachesNothingAndYieldsNoPoints) {
    TouchInputSource::ResetStatics();
    TouchProxyClasses::ResetStatics();
    Judgement::TouchJudgeHandler handler(kScreen);
    handler.Activate();
    EXPECT_FALSE(handler.IsAttached());
    handler.Collect();
    EXPECT_TRUE(handler.Points().empty());
    handler.Deactivate();
    TouchInputSource::ResetStatics();
}

}  // namespace
}  // namespace Lumivane::Gameplay

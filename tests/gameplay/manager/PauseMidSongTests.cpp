// Whole plays of a bundled chart through the gameplay manager, the real gameplay services and the
// pause menu: pausing and resuming, or retrying, mid-song must end with exactly the judgements of
// a play that was never paused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/pause/PauseMenuController.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay {
namespace {

std::string BundledChart() {
    std::ifstream file(std::string(LUMIVANE_CONTENT_DIR) + "/Charts/lumen-drift-normal.chart");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class PauseMidSongTest : public ::testing::Test {
  protected:
    // Past the chart's last note and its late window.
    static constexpr int kEndMs = 60000;

    // What a play does at one chart time: nothing, open the menu, or press one of its buttons.
    enum class Action { Open, Resume, Retry };
    struct Step {
        int at_ms;
        Action action;
        // Frames (of 1/60 s) the play then waits with the song stopped, before stepping on.
        int hold_frames;
    };

    // Plays the chart to its end with the song stepping 16 ms per frame while it plays and the
    // actions applied when chart time first reaches their time; returns the judgements.
    std::vector<Score::JudgementRecord> Play(const std::vector<Step>& steps) {
        Testing::GameplayRig rig;
        rig.services.judgement->SetMode(Judgement::JudgementInputMode::Auto);
        auto& manager = Engine::GameObject::Create("Gameplay").AddComponent<GameplayManager>();
        manager.SetServices(rig.services.registry);
        Engine::GameObject& menu = Engine::GameObject::Create<Engine::RectTransform>("Pause Menu");
        auto& pause = menu.AddComponent<Pause::PauseMenuController>(Pause::PauseMenuController::Fields{});
        manager.SetPauseMenu(&pause);
        rig.Load(BundledChart());
        rig.RunFrame();
        Headless::SteppedAudioService& audio = *rig.services.audio;
        audio.chart_time_ms = manager.StartTime();
        audio.playing = true;
        std::size_t next = 0;
        for (int frame = 0; frame < 100000 && audio.chart_time_ms < kEndMs; ++frame) {
            while (next < steps.size() && audio.chart_time_ms >= steps[next].at_ms) {
                const Step& step = steps[next++];
                if (step.action == Action::Open)
                    manager.OpenPauseMenu();
                else if (step.action == Action::Resume)
                    pause.Resume();
                else
                    pause.Retry();
                for (int hold = 0; hold < step.hold_frames; ++hold)
                    rig.RunFrame();
            }
            rig.RunFrame();
            if (audio.playing)
                audio.chart_time_ms += 16;
        }
        return rig.services.score->Records();
    }
};

// Pause for two seconds mid-song and resume from the menu: same judgements as an unbroken play.
TEST_F(PauseMidSongTest, PauseAndResumeKeepsTheResult) {
    const auto unbroken = Play({});
    ASSERT_FALSE(unbroken.empty());
    const auto paused = Play({{20000, Action::Open, 120}, {20000, Action::Resume, 90}});
    EXPECT_EQ(paused, unbroken);
}

// Retry mid-song, with the pause button pressed again while the retry exit runs: the restart
// still comes, so the replay from the start judges exactly like an unbroken play.
TEST_F(PauseMidSongTest, RetryInterruptedByPauseStillRestarts) {
    const auto unbroken = Play({});
    const auto retried =
        Play({{20000, Action::Open, 80}, {20000, Action::Retry, 30}, {20000, Action::Open, 60}});
    EXPECT_EQ(retried, unbroken);
}

}  // namespace
}  // namespace Lumivane::Gameplay

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/OfflineAudioPlatform.h"
#include "app/OfflineNativeAudio.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "global/background_music/GlobalBackgroundMusicController.h"
#include "input/engine/extension/TouchInputSource.h"
#include "prefabs/UiSelectSound.h"
#include "prefabs/offset_calibration/OffsetCalibrationPanel.h"
#include "prefabs/offset_calibration/OffsetCalibrationTemplate.h"
#include "tools/calibrate/ScriptedTapper.h"
#include "tools/calibrate/TapperPlatform.h"

namespace Lumivane::Prefabs::Settings {
namespace {

using State = OffsetCalibrationPanel::State;
constexpr double kStepSeconds = 0.01;
constexpr std::int64_t kStepMs = 10;

// The panel from its template in an empty scene, its click track on the offline mixer (or, with
// `mixing` false, on a DSP clock that never moves), and the scripted tapper as the finger.
class OffsetCalibrationPanelTest : public ::testing::Test {
  protected:
    void Start(bool mixing = true, Tools::ScriptedTapper::Options tapper = {}) {
        audio_ = std::make_unique<App::OfflineNativeAudio>();
        tapper_ = std::make_unique<Tools::ScriptedTapper>(tapper, screen_);
        OffsetCalibrationTemplate::Register();
        Engine::SceneRegistry::Register("Tests/Calibration.scene", [](Engine::Scene) {});
        offline_ = std::make_unique<App::OfflineAudioPlatform>(null_);
        offline_->SetMixListener([this](std::span<const float> frames, double first_dsp_time) {
            tapper_->Hear(frames, first_dsp_time, App::OfflineNativeAudio::kOutputRate);
        });
        platform_ = std::make_unique<Tools::TapperPlatform>(
            mixing ? static_cast<Engine::IPlatform&>(*offline_) : static_cast<Engine::IPlatform&>(null_),
            *tapper_);
        app_ = std::make_unique<Engine::Application>(*platform_, Engine::ApplicationOptions{kStepSeconds});
        app_->Start("Calibration");
        UiSelectSound::SetForTesting([this] { ++sounds_; });
    }

    void TearDown() override {
        UiSelectSound::SetForTesting(nullptr);
        if (app_)
            app_->Shutdown();
        app_.reset();
        // The tapper leaves the handler first, then the handler goes, so the next test makes its own.
        tapper_.reset();
        Halvoric::Input::Engine::Extension::TouchInputSource::ResetStatics();
        audio_.reset();
        GlobalManager::GlobalBackgroundMusicController::ResetInstanceForTesting();
        Engine::AudioListener::SetPause(false);
    }

    // Opens the panel with the stored offset and waits for its click track.
    void Open(int stored_offset_ms = 0) {
        Engine::GameObject& root = Engine::Object::Instantiate(OffsetCalibrationPanel::kTemplateLocation);
        panel_ = root.GetComponent<OffsetCalibrationPanel>();
        panel_->Initialize(stored_offset_ms, [this](int offset_ms) { applied_.push_back(offset_ms); });
        FramesUntil([&] { return panel_->GetState() != State::Loading; });
    }

    void Frame() {
        app_->RunFrame();
        Engine::Canvas::UpdateCanvases(screen_);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Runs frames until the condition holds, giving up after 30 s of them.
    void FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            // The click track's upload comes back from a worker.
            if (panel_.IsAlive() && panel_->GetState() == State::Loading)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            Frame();
        }
        ASSERT_TRUE(done());
    }

    // Real time of the current frame, ms.
    std::int64_t NowMs() const { return tapper_->RunTimeMs(tapper_->NowMs()); }
    std::int64_t NextFrame() const { return tapper_->NowMs() + kStepMs; }

    Engine::Vector2 Centre(const Engine::WeakHandle<Engine::RectTransform>& rect) const {
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A finger put down on the part at the next frame, and never lifted unless the test says so.
    void PressOn(const Engine::WeakHandle<Engine::RectTransform>& part) {
        tapper_->Press(Centre(part), NextFrame());
        Frame();
    }
    void TapOn(const Engine::WeakHandle<Engine::RectTransform>& part) {
        tapper_->TapAt(Centre(part), NextFrame());
        Frame();
    }

    const Engine::Vector2 screen_{static_cast<float>(Engine::Screen::Width()),
                                  static_cast<float>(Engine::Screen::Height())};
    std::unique_ptr<App::OfflineNativeAudio> audio_;
    std::unique_ptr<Tools::ScriptedTapper> tapper_;
    Engine::NullPlatform null_;
    std::unique_ptr<App::OfflineAudioPlatform> offline_;
    std::unique_ptr<Tools::TapperPlatform> platform_;
    std::unique_ptr<Engine::Application> app_;
    Engine::WeakHandle<OffsetCalibrationPanel> panel_;
    std::vector<int> applied_;
    int sounds_ = 0;
};

// Cancelling with the finger still down: the listener is unpaused and the panel lets input through
// in that same frame; a lift that never comes keeps the panel no longer than 0.5 s.
TEST_F(OffsetCalibrationPanelTest, ClosingGivesEverythingBackAtOnceAndEndsWithinHalfASecond) {
    Start();
    Open();
    ASSERT_EQ(panel_->GetState(), State::WaitingForStart);
    EXPECT_TRUE(Engine::AudioListener::Pause());
    const auto group = panel_->Parts().canvasGroup;

    PressOn(panel_->Parts().cancelButton);
    const std::int64_t closed_at = NowMs();
    ASSERT_TRUE(panel_.IsAlive());
    EXPECT_TRUE(panel_->IsClosing());
    EXPECT_EQ(sounds_, 1);
    EXPECT_FALSE(Engine::AudioListener::Pause());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());

    FramesUntil([&] { return !panel_.IsAlive(); });
    EXPECT_GE(NowMs() - closed_at, 490);
    EXPECT_LE(NowMs() - closed_at, 500 + kStepMs);
    EXPECT_TRUE(applied_.empty());
}

// A lift after closing ends the panel in the first frame without a finger down.
TEST_F(OffsetCalibrationPanelTest, ALiftAfterClosingEndsThePanelAtOnce) {
    Start();
    Open();
    PressOn(panel_->Parts().cancelButton);
    tapper_->Lift(tapper_->NowMs() + 100);
    const std::int64_t lift_at = NowMs() + 100;
    FramesUntil([&] { return !panel_.IsAlive(); });
    EXPECT_EQ(NowMs(), lift_at);
}

// A finger that was down when the game was paused, lost focus or changed its touch handler can no
// longer report its lift, so the panel forgets it and closes in the next frame.
TEST_F(OffsetCalibrationPanelTest, PauseFocusLossAndAHandlerChangeForgetTheFingersDown) {
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"paused", [] { Engine::Application::SetPaused(true); }},
        {"focus lost", [] { Engine::Application::SetFocused(false); }},
        {"handler changed", [] { Halvoric::Input::Engine::Extension::TouchInputSource::ResetStatics(); }},
    };
    for (const auto& [name, interrupt] : ways) {
        SCOPED_TRACE(name);
        Start();
        Open();
        PressOn(panel_->Parts().cancelButton);
        Frames(5);
        ASSERT_TRUE(panel_.IsAlive());
        interrupt();
        Frame();
        EXPECT_FALSE(panel_.IsAlive());
        Engine::Application::SetPaused(false);
        Engine::Application::SetFocused(true);
        TearDown();
    }
}

// Losing focus during a run stops it: the panel waits for a new start and the slots show dashes.
TEST_F(OffsetCalibrationPanelTest, LosingFocusDuringARunWaitsForANewStart) {
    Start(true, {.offset_ms = 12});
    Open();
    tapper_->Listen(Centre(panel_->Parts().tapArea));
    TapOn(panel_->Parts().tapArea);
    ASSERT_EQ(panel_->GetState(), State::Playing);
    FramesUntil([&] { return panel_->Parts().roundValues[0]->Text() == "12"; });
    Engine::Log::ScopedCapture log;
    Engine::Application::SetFocused(false);
    EXPECT_EQ(panel_->GetState(), State::WaitingForStart);
    EXPECT_EQ(panel_->HintKey(), "calibration.hint.start");
    for (const auto& slot : panel_->Parts().roundValues)
        EXPECT_EQ(slot->Text(), "\u2014");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[OffsetCalibration] interrupted (focus lost)"));
    Engine::Application::SetFocused(true);
}

// Confirming before any run, or after a run without a reliable result, hands nothing back: a stored
// offset beyond the limits stays as it is, though the panel shows it clamped.
TEST_F(OffsetCalibrationPanelTest, ConfirmingWithoutAReliableResultKeepsTheStoredOffset) {
    for (const bool after_run : {false, true}) {
        SCOPED_TRACE(after_run ? "after a run without taps" : "before any run");
        Start();
        Open(500);
        EXPECT_EQ(panel_->Parts().offsetValue->Text(), "350");
        if (after_run) {
            TapOn(panel_->Parts().tapArea);
            FramesUntil([&] { return panel_->GetState() == State::Result; });
            EXPECT_EQ(panel_->HintKey(), "calibration.hint.unreliable");
            EXPECT_EQ(panel_->Parts().offsetValue->Text(), "350");
        }
        TapOn(panel_->Parts().confirmButton);
        EXPECT_TRUE(panel_->IsClosing());
        EXPECT_TRUE(applied_.empty());
        TearDown();
        applied_.clear();
    }
}

// On a DSP clock that never moves the click track never sounds: the run fails 2 s after its start
// with the unavailable hint, instead of counting taps against silence.
TEST_F(OffsetCalibrationPanelTest, AClickTrackThatNeverStartsFailsAfterTwoSeconds) {
    Start(false);
    Open();
    Engine::Log::ScopedCapture log;
    TapOn(panel_->Parts().tapArea);
    ASSERT_EQ(panel_->GetState(), State::Playing);
    const std::int64_t started_at = NowMs();
    FramesUntil([&] { return panel_->GetState() != State::Playing; });
    EXPECT_EQ(panel_->GetState(), State::Failed);
    EXPECT_GE(NowMs() - started_at, 2000);
    EXPECT_LE(NowMs() - started_at, 2000 + kStepMs);
    EXPECT_EQ(panel_->HintKey(), "calibration.hint.unavailable");
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "[OffsetCalibration] The click track did not start."));
}

}  // namespace
}  // namespace Lumivane::Prefabs::Settings

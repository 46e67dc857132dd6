#include "tools/calibrate/CalibrationRun.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/OfflineAudioPlatform.h"
#include "app/OfflineNativeAudio.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "prefabs/offset_calibration/OffsetCalibrationPanel.h"
#include "prefabs/offset_calibration/OffsetCalibrationTemplate.h"
#include "tools/calibrate/TapperPlatform.h"

namespace Tools {
namespace {

using Lumivane::Prefabs::Settings::OffsetCalibrationPanel;
using Lumivane::Prefabs::Settings::OffsetCalibrationTemplate;

constexpr const char* kSceneLocation = "Tools/Headless Calibration.scene";
constexpr const char* kSceneName = "Headless Calibration";
// The offset the panel is opened with, as a fresh install stores it.
constexpr int kStoredOffsetMs = 0;
// Loading gives up after this many frames.
constexpr int kMaxLoadFrames = 20000;
// A run that has not ended by then (in frames of the step) is reported as stuck.
constexpr int kMaxFrames = static_cast<int>(CalibrationRun::kMixLimitSeconds / CalibrationRun::kStepSeconds);
// From the result to the press on confirm, as a player reads it first.
constexpr int kReadingMs = 500;

// The centre of a rectangle of an overlay canvas, in screen pixels from the bottom left.
Engine::Vector2 Centre(const Engine::WeakHandle<Engine::RectTransform>& rect) {
    if (!rect.IsAlive())
        throw std::runtime_error("the calibration panel has no tap area or confirm button");
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

CalibrationOutcome CalibrationRun::Run(const CalibrationRunOptions& options) {
    const Lumivane::App::OfflineNativeAudio native_audio;
    const Engine::Vector2 screen{static_cast<float>(Engine::Screen::Width()),
                                 static_cast<float>(Engine::Screen::Height())};
    ScriptedTapper tapper(options.tapper, screen);
    OffsetCalibrationTemplate::Register();
    Engine::SceneRegistry::Register(kSceneLocation, [](Engine::Scene) {});

    Engine::NullPlatform null_platform;
    Lumivane::App::OfflineAudioPlatform offline(null_platform);
    offline.SetMixListener([&tapper](std::span<const float> frames, double first_dsp_time) {
        tapper.Hear(frames, first_dsp_time, Engine::AudioSettings::OutputSampleRate());
    });
    TapperPlatform platform(offline, tapper);
    Engine::Application app(platform, Engine::ApplicationOptions{kStepSeconds});
    app.Start(kSceneName);

    CalibrationOutcome outcome;
    Engine::GameObject& root = Engine::Object::Instantiate(OffsetCalibrationPanel::kTemplateLocation);
    Engine::WeakHandle<OffsetCalibrationPanel> panel = root.GetComponent<OffsetCalibrationPanel>();
    panel->Initialize(kStoredOffsetMs, [&outcome](int offset_ms) { outcome.applied = offset_ms; });

    // The click track is uploaded on a worker; the frames wait for it without running up the clock.
    for (int frame = 0; panel.IsAlive() && panel->GetState() == OffsetCalibrationPanel::State::Loading;
         ++frame) {
        if (frame >= kMaxLoadFrames)
            throw std::runtime_error("the click track did not load");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        app.RunFrame();
    }
    // The mix starts with the panel ready for its first tap.
    if (options.audio_out)
        offline.BeginMixFile(*options.audio_out, kMixLimitSeconds);
    const long long ready_ms = tapper.RunTimeMs(tapper.NowMs());

    bool started = false;
    bool confirmed = false;
    long long result_ms = 0;
    for (int frame = 0; panel.IsAlive(); ++frame) {
        if (frame >= kMaxFrames)
            throw std::runtime_error("the calibration did not end within " +
                                     std::to_string(static_cast<int>(kMixLimitSeconds)) + " s");
        app.RunFrame();
        if (!panel.IsAlive())
            break;
        // The UI pass lays the canvases out; nothing draws here, so the run does it.
        Engine::Canvas::UpdateCanvases(screen);
        const OffsetCalibrationPanel& shown = *panel;
        const long long now_ms = tapper.RunTimeMs(tapper.NowMs());
        const std::int64_t next_frame = tapper.NowMs() + static_cast<std::int64_t>(kStepSeconds * 1000.0);
        switch (shown.GetState()) {
            case OffsetCalibrationPanel::State::Failed:
                throw std::runtime_error("the calibration failed: " + shown.HintKey());
            case OffsetCalibrationPanel::State::WaitingForStart:
                if (!started) {
                    // Stamped with the next frame's time, which is when it reaches the panel.
                    const Engine::Vector2 tap_area = Centre(shown.Parts().tapArea);
                    tapper.TapAt(tap_area, next_frame);
                    tapper.Listen(tap_area);
                    outcome.start_tap_ms = tapper.RunTimeMs(next_frame) - ready_ms;
                    started = true;
                }
                break;
            case OffsetCalibrationPanel::State::Result:
                if (result_ms == 0)
                    result_ms = now_ms;
                if (!confirmed && now_ms - result_ms >= kReadingMs) {
                    outcome.result = shown.Result();
                    outcome.hint = shown.HintKey();
                    tapper.TapAt(Centre(shown.Parts().confirmButton), next_frame);
                    confirmed = true;
                }
                break;
            case OffsetCalibrationPanel::State::Loading:
            case OffsetCalibrationPanel::State::Playing:
                break;
        }
    }
    if (!confirmed)
        throw std::runtime_error("the calibration panel closed before its result");
    if (offline.MixLimitReached())
        throw std::runtime_error("the mix reached its length limit");
    outcome.injected = tapper.Injected();
    app.Shutdown();
    return outcome;
}

}  // namespace Tools

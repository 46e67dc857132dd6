#pragma once

// The offset calibration panel: it plays a synthesised click track on the native audio library,
// takes the player's taps from the touch library with their own timestamps, matches each tap to the
// nearest click, and at the end of the track proposes the audio offset (ms) that the median tap on
// the accented clicks shows. Confirming a reliable result hands that offset, clamped to
// [-350, 350], to the callback given at Initialize; otherwise confirming changes nothing.
//
// Made from the object template "Prefabs_Offset Calibration" and initialised by its opener right
// after instantiation, in the same frame. While it is open the menu music is faded out and the
// engine's audio listener paused; closing (confirm or cancel) gives both back at once, makes the
// panel transparent and lets input through, and the panel destroys itself as soon as no finger is
// down, or 0.5 s after closing at the latest (a lift the platform never reported must not keep it).
//
// Threads: the touch callback runs on the input thread and only queues taps under the panel's one
// lock; everything else, all timing arithmetic included, runs on the main thread. Times of the click
// clock are ms of the clip position; real times are the engine's real-time seconds.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/tervox/Sample.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"
#include "engine/tasks/Task.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "global/background_music/GlobalBackgroundMusicController.h"
#include "input/core/InputFrame.h"
#include "input/core/InputHandler.h"
#include "input/core/InputIdentifier.h"
#include "prefabs/offset_calibration/CalibrationAnalyzer.h"
#include "prefabs/offset_calibration/CalibrationResult.h"

namespace Lumivane::Prefabs::Settings {

class OffsetCalibrationPanel final : public Engine::Component {
  public:
    static constexpr std::string_view kTemplateLocation = "Prefabs_Offset Calibration";
    // Longest wait after closing for the fingers to lift, in seconds.
    static constexpr double kCloseTimeoutSeconds = 0.5;
    // A run whose click track has not started by then fails, in seconds after its start.
    static constexpr double kClickStartTimeoutSeconds = 2.0;

    enum class State { Loading = 0, WaitingForStart = 1, Playing = 2, Result = 3, Failed = 4 };

    // Called on the main thread with the offset to store (ms, within [-350, 350]) when the player
    // confirms a reliable result. A callback that reaches an object which may be gone by then must
    // hold it by weak handle.
    using ApplyCallback = std::function<void(int offset_ms)>;

    // Scene data of the template; every part may be missing.
    struct Fields {
        // Starts a run and pulses on taps.
        Engine::WeakHandle<Engine::RectTransform> tapArea;
        // One per accented click.
        std::array<Engine::WeakHandle<Engine::Label>, 4> roundValues;
        Engine::WeakHandle<Engine::Label> offsetValue;
        Engine::WeakHandle<Engine::Label> hintText;
        Engine::WeakHandle<Engine::RectTransform> confirmButton;
        Engine::WeakHandle<Engine::RectTransform> cancelButton;
        // The whole panel, faded to 0 when closing.
        Engine::WeakHandle<Engine::CanvasGroup> canvasGroup;
    };

    explicit OffsetCalibrationPanel(Fields fields) : fields_(std::move(fields)) {}
    ~OffsetCalibrationPanel() override;
    OffsetCalibrationPanel(const OffsetCalibrationPanel&) = delete;
    OffsetCalibrationPanel& operator=(const OffsetCalibrationPanel&) = delete;

    // Keeps the stored offset (ms) and the callback, and shows the offset clamped to [-350, 350].
    void Initialize(int current_offset_ms, ApplyCallback on_apply);

    State GetState() const { return state_; }
    // The key of the hint shown (its localised text is what the player reads).
    const std::string& HintKey() const { return hint_key_; }
    // The analysis of the last finished run; empty before one.
    const CalibrationResult& Result() const { return result_; }
    // What confirming would store: the last reliable suggestion, clamped, or the initial offset.
    int OffsetToApply() const { return offset_to_apply_; }
    // A reliable result is shown, so confirming stores OffsetToApply.
    bool HasMeasurement() const { return has_measurement_; }
    const CalibrationAnalyzer& Analyzer() const { return analyzer_; }
    bool IsClosing() const { return closing_; }
    const Fields& Parts() const { return fields_; }

    static const char* ToString(State state);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool has_focus) override;
    void OnApplicationPause(bool paused) override;

  private:
    struct PendingTap {
        Halvoric::Input::InputIdentifier id;
        Halvoric::Input::InputFrame frame;
    };

    Engine::Task<> PrepareAsync(Engine::CancellationToken token);
    void Fail(const std::string& reason);
    // Input thread: queues the first frame of each touch, forgets ended ones.
    void OnInput(Halvoric::Input::InputIdentifier identifier, Halvoric::Input::InputFrame frame);
    void Subscribe(Halvoric::Input::InputHandler* handler);
    void Unsubscribe();
    // Follows a change of the touch source's handler, forgetting the touches of the old one.
    void FollowHandler();
    void ClearActiveTouches();
    bool AnyActiveTouch();
    void RefreshClickClock();
    void DrainTaps();
    void HandleTap(Engine::Vector2 screen_point, double now, int delay_ms);
    bool Contains(const Engine::WeakHandle<Engine::RectTransform>& rect, Engine::Vector2 screen_point) const;
    void Pulse();
    void StartRun();
    void RecordTap(double time_ms, int delay_ms);
    void FinishRun();
    void Interrupt(const char* reason);
    void Confirm();
    void Cancel();
    void Close();
    // Unpauses the listener and restarts the menu music if the panel silenced them; once.
    void RestoreAudio();
    void ShowSlotDashes();
    void ShowOffset(int offset_ms);
    void ShowHint(std::string key);
    void StopSample();

    Fields fields_;
    State state_ = State::Loading;
    std::string hint_key_;
    int initial_offset_ms_ = 0;
    int offset_to_apply_ = 0;
    bool has_measurement_ = false;
    ApplyCallback on_apply_;
    CalibrationAnalyzer analyzer_;
    CalibrationResult result_;

    std::unique_ptr<Plugins::Tervox::Audio::Sample> sample_;
    std::shared_ptr<Engine::AudioClip> clip_;
    // Owned by the touch source's manager; used only while that manager's generation lasts.
    Halvoric::Input::InputHandler* handler_ = nullptr;
    std::uint64_t handler_generation_ = 0;
    bool subscribed_ = false;

    // Guards pending_ and active_ids_, shared with the input thread.
    std::mutex lock_;
    std::vector<PendingTap> pending_;
    std::vector<Halvoric::Input::InputIdentifier> active_ids_;
    // Main thread only: the taps moved out of pending_ this frame.
    std::vector<PendingTap> working_;

    // ms; NaN until its first reading in a run.
    double click_clock_ms_ = 0.0;
    // Real time (s) at which the click clock last changed.
    double clock_change_time_ = 0.0;
    // Real time (s) at which the current run started, and whether its clock has started moving.
    double run_start_time_ = 0.0;
    bool click_started_ = false;
    // Real time (s) from which a tap in the tap area restarts after a result.
    double restart_time_ = 0.0;
    bool closing_ = false;
    double close_time_ = 0.0;
    // The menu music the panel faded out, to restart on closing.
    Engine::WeakHandle<GlobalManager::GlobalBackgroundMusicController> stopped_music_;
    bool paused_listener_ = false;
    Engine::SequenceHandle pulse_;
    Engine::Task<> preparation_;
};

}  // namespace Lumivane::Prefabs::Settings

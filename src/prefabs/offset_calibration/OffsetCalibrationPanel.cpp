/*
 * Runs the offset calibration from opening to closing: it silences other audio, plays the click
 * track, times the player's taps against it and offers the median as the new offset. OnInput only
 * queues touches under lock_; Update drains them and drives everything else. The state goes from
 * Loading to WaitingForStart, Playing and Result, with Failed as the dead end. Tap times come from
 * click_clock_ms_ and clock_change_time_, which must be refreshed before taps are drained. Close
 * hides the panel at once, and Update destroys it later.
 */
#include "prefabs/offset_calibration/OffsetCalibrationPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <typeinfo>

#include "audio/tervox/Tervox.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenRunner.h"
#include "global/background_music/GlobalBackgroundMusicController.h"
#include "input/common/reflection/TypeNameHelper.h"
#include "input/core/InputVector.h"
#include "input/engine/extension/TouchInputSource.h"
#include "prefabs/UiSelectSound.h"
#include "prefabs/offset_calibration/ClickTrack.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Prefabs::Settings {
namespace {

using Halvoric::Input::InputFrame;
using Halvoric::Input::InputFrameHandler;
using Halvoric::Input::InputHandler;
using Halvoric::Input::InputIdentifier;
using Halvoric::Input::Engine::Extension::TouchInputSource;
using Plugins::Tervox::Audio::Sample;
using Plugins::Tervox::Audio::Tervox;

constexpr const char* kTag = "[OffsetCalibration]";
constexpr const char* kDash = "\u2014";
// Used when the engine reports no positive output rate.
constexpr int kFallbackRate = 48000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The sample starts this far before its clip, so the first click (500 ms in) sounds 1 s after the tap.
constexpr double kLeadInSeconds = 0.5;
// Taps within this time after a run do not start another, so a player still tapping along does not
// lose the result.
constexpr double kRestartDelaySeconds = 1.0;
constexpr float kPulseScale = 0.94f;
constexpr float kPulseSeconds = 0.06f;

constexpr const char* kHintStart = "calibration.hint.start";
constexpr const char* kHintMeasuring = "calibration.hint.measuring";
constexpr const char* kHintDone = "calibration.hint.done";
constexpr const char* kHintClamped = "calibration.hint.clamped";
constexpr const char* kHintUnreliable = "calibration.hint.unreliable";
constexpr const char* kHintUnavailable = "calibration.hint.unavailable";

// Limits an offset to what the settings accept: 400 becomes 350 and -400 becomes -350.
int ClampOffset(int offset_ms) {
    return std::clamp(offset_ms, -CalibrationResult::kOffsetLimitMs, CalibrationResult::kOffsetLimitMs);
}

double RealTime() {
    return Engine::Time::RealtimeSinceStartup();
}

}  // namespace

OffsetCalibrationPanel::~OffsetCalibrationPanel() = default;

const char* OffsetCalibrationPanel::ToString(State state) {
    switch (state) {
        case State::Loading:
            return "Loading";
        case State::WaitingForStart:
            return "WaitingForStart";
        case State::Playing:
            return "Playing";
        case State::Result:
            return "Result";
        case State::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enum.
    return "Loading";
}

void OffsetCalibrationPanel::Initialize(int current_offset_ms, ApplyCallback on_apply) {
    // The original value is kept unclamped for the logs, while the clamped one is displayed. An
    // offset of 400 therefore shows as 350 but is still logged as 400.
    initial_offset_ms_ = current_offset_ms;
    offset_to_apply_ = ClampOffset(current_offset_ms);
    on_apply_ = std::move(on_apply);
    ShowOffset(offset_to_apply_);
}

void OffsetCalibrationPanel::Awake() {
    ShowSlotDashes();
    // pending_ and working_ trade buffers in DrainTaps, so both get the same capacity up front and
    // small bursts of touches need no allocation.
    pending_.reserve(16);
    working_.reserve(16);
    active_ids_.reserve(16);
}

// The opening runs at Start, after the opener's Initialize in the frame of the instantiation, so
// the preparation logs the offset it was given.
void OffsetCalibrationPanel::Start() {
    auto& music = GlobalManager::GlobalBackgroundMusicController::Instance();
    // Only music that was playing is remembered, so closing the panel does not start music that
    // was silent before.
    if (music.IsPlaying()) {
        music.FadeOut();
        stopped_music_ = &music;
    }
    // A listener that was already paused is left to whoever paused it; the flag records that this
    // panel must undo its own pause.
    if (!Engine::AudioListener::Pause()) {
        Engine::AudioListener::SetPause(true);
        paused_listener_ = true;
    }
    // Must come before the preparation, which reads handler_ to decide whether touch input is
    // available.
    Subscribe(TouchInputSource::Handler());
    preparation_ = PrepareAsync(GetCancellationTokenOnDestroy());
}

// Logs the audio and input setup, checks that both are usable, then synthesizes and loads the
// click track. It ends in WaitingForStart or Failed unless cancelled, in which case the state is
// left alone.
Engine::Task<> OffsetCalibrationPanel::PrepareAsync(Engine::CancellationToken token) {
    try {
        int rate = Engine::AudioSettings::OutputSampleRate();
        if (rate <= 0)
            rate = kFallbackRate;
        const std::string input =
            handler_ != nullptr
                ? Halvoric::Common::Reflection::TypeNameHelper::GetSimpleName(&typeid(*handler_))
                : std::string("none");
        std::string line = Engine::NumberFormat::Format("{0} current offset {1} ms | input {2} | ", kTag,
                                                        initial_offset_ms_, input);
        const bool valid = Tervox::IsValid();
        if (valid) {
            line += Engine::NumberFormat::Format(
                "audio {0} Hz, output latency {1:0.0} ms, buffer {2:0.0} ms, low latency {3}", rate,
                Tervox::OutputLatency() * 1000.0, Tervox::OutputBufferSize() * 1000.0,
                Tervox::IsLowLatency());
        } else {
            line += "Tervox not initialized";
        }
        // The setup line is logged before the checks, so a failure also leaves its details in the
        // log.
        Engine::Log::Info(line, this);
        if (!valid) {
            Fail("Tervox is not initialized.");
            co_return;
        }
        if (handler_ == nullptr) {
            Fail("Touch input is not available (" +
                 Halvoric::Common::Reflection::TypeNameHelper::GetSimpleName(
                     &TouchInputSource::HandlerType()) +
                 ").");
            co_return;
        }

        clip_ = ClickTrack::Synthesize(rate);
        sample_ = std::make_unique<Sample>();
        sample_->SetPlaybackMixer(Plugins::Tervox::Audio::Mixer::Buffered);
        sample_->SetSampleLoadWay(Plugins::Tervox::Audio::SampleLoadWay::None);
        bool loaded = false;
        // A load error is logged here and leaves loaded false, which leads to Fail below.
        // Cancellation is passed on to the outer handler, which ends the preparation quietly.
        try {
            loaded = co_await sample_->Load(clip_, token);
        } catch (const Engine::OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            Engine::Log::Exception(error, this);
        }
        // A load may also return normally after cancellation; the sample is then unloaded and
        // neither the state nor the labels are touched.
        if (token.IsCancellationRequested()) {
            sample_->Unload();
            co_return;
        }
        if (loaded && sample_->IsLoaded()) {
            state_ = State::WaitingForStart;
            ShowHint(kHintStart);
        } else {
            Fail("The click track could not be loaded.");
        }
    } catch (const Engine::OperationCanceledException&) {
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, this);
        Fail("The click track could not be loaded.");
    }
}

// Can run before the sample exists, which StopSample allows for. Confirm and Cancel still work
// afterwards because HandleTap tests them before it looks at the state.
void OffsetCalibrationPanel::Fail(const std::string& reason) {
    StopSample();
    state_ = State::Failed;
    ShowHint(kHintUnavailable);
    Engine::Log::Warning(std::string(kTag) + " " + reason, this);
}

// Queues one tap per touch, at its first frame. Later frames of the same identifier are ignored
// until a null frame ends the touch, so a finger that is held or dragged counts once.
void OffsetCalibrationPanel::OnInput(InputIdentifier identifier, InputFrame frame) {
    std::lock_guard guard(lock_);
    const auto known = std::find(active_ids_.begin(), active_ids_.end(), identifier);
    if (frame.IsNull) {
        if (known != active_ids_.end())
            active_ids_.erase(known);
        return;
    }
    if (known == active_ids_.end()) {
        active_ids_.push_back(identifier);
        pending_.push_back({identifier, frame});
    }
}

// Stores the handler together with its generation, the pair that FollowHandler and Unsubscribe
// later compare.
void OffsetCalibrationPanel::Subscribe(InputHandler* handler) {
    handler_ = handler;
    handler_generation_ = TouchInputSource::Generation();
    if (handler_ == nullptr)
        return;
    try {
        handler_->AddOnInput(InputFrameHandler::Bind<&OffsetCalibrationPanel::OnInput>(this));
        subscribed_ = true;
    } catch (const std::exception& error) {
        // A handler that cannot start gives no touches; the preparation then reports touch input
        // as unavailable.
        Engine::Log::Exception(error, this);
        handler_ = nullptr;
    }
}

void OffsetCalibrationPanel::Unsubscribe() {
    if (!subscribed_)
        return;
    // Clearing the flag first makes a second call do nothing, as when OnDestroy follows an earlier
    // removal.
    subscribed_ = false;
    // A handler of a dropped manager is gone, and its subscriptions with it.
    if (handler_generation_ == TouchInputSource::Generation())
        handler_->RemoveOnInput(InputFrameHandler::Bind<&OffsetCalibrationPanel::OnInput>(this));
}

void OffsetCalibrationPanel::FollowHandler() {
    InputHandler* current = TouchInputSource::Handler();
    // The pointer alone is not enough, because a new handler can be placed at the address of a
    // destroyed one; the generation tells them apart.
    if (current == handler_ && handler_generation_ == TouchInputSource::Generation())
        return;
    // The old subscription goes before the lists are cleared and the new one is added after, so
    // the new handler's touches are not cleared with the old ones.
    Unsubscribe();
    {
        // Touches and taps of the old handler are on its clock and can never end on the new one.
        std::lock_guard guard(lock_);
        pending_.clear();
        active_ids_.clear();
    }
    Subscribe(current);
}

void OffsetCalibrationPanel::ClearActiveTouches() {
    std::lock_guard guard(lock_);
    active_ids_.clear();
}

bool OffsetCalibrationPanel::AnyActiveTouch() {
    std::lock_guard guard(lock_);
    return !active_ids_.empty();
}

// The order matters: the handler is brought up to date, then the clock, then the taps, and only
// then is the end of the run tested. Taps queued before the last frame of a run are therefore
// still recorded.
void OffsetCalibrationPanel::Update() {
    FollowHandler();
    // A closing panel stays alive but hidden until every touch has ended, or until the timeout
    // when the end of a touch is never reported.
    if (closing_) {
        if (!AnyActiveTouch() || RealTime() - close_time_ >= kCloseTimeoutSeconds)
            Engine::Object::Destroy(GetGameObject());
        return;
    }
    RefreshClickClock();
    DrainTaps();
    // Draining can change the state: a tap may have started a run or pressed Confirm or Cancel, so
    // both values are tested again here.
    if (state_ != State::Playing || closing_)
        return;
    if (!click_started_) {
        // A clock that never reaches the clip, or a voice that never got a channel, is a track
        // that is not sounding: the player would tap to silence.
        if (click_clock_ms_ >= 0.0 && sample_->GetChannel() != Tervox::InvalidChannel.index) {
            click_started_ = true;
        } else if (RealTime() - run_start_time_ >= kClickStartTimeoutSeconds) {
            Fail("The click track did not start.");
            return;
        }
    }
    // The time since the last clock change is added because the reported position may stand still
    // between updates. A clock at 12300 that changed 60 ms ago counts as 12360, which is past
    // 12350 and ends the run.
    if (click_started_ &&
        click_clock_ms_ + (RealTime() - clock_change_time_) * 1000.0 > ClickTrack::kMeasurementEndMs)
        FinishRun();
}

void OffsetCalibrationPanel::RefreshClickClock() {
    if (sample_ == nullptr || !sample_->IsPlaying())
        return;
    const double position_ms = sample_->PlayTime() * 1000.0;
    // Storing the time only when the position changes gives a fixed pair to extrapolate from.
    // StartRun sets the clock to NaN, which differs from every number, so the first reading is
    // always taken.
    if (position_ms != click_clock_ms_) {
        click_clock_ms_ = position_ms;
        clock_change_time_ = RealTime();
    }
}

void OffsetCalibrationPanel::DrainTaps() {
    {
        std::lock_guard guard(lock_);
        // Swapping holds the lock only briefly and lets new touches queue while these are handled.
        working_.swap(pending_);
    }
    if (working_.empty())
        return;
    // One reading of each clock serves the whole batch, so the delays of its taps are measured
    // against the same moment.
    const double now = RealTime();
    if (handler_ != nullptr) {
        const double handler_now = handler_->GetCurrentTimestamp();
        const Halvoric::Input::InputVector screen(static_cast<float>(Engine::Screen::Width()),
                                                  static_cast<float>(Engine::Screen::Height()));
        for (const PendingTap& tap : working_) {
            // Maps the frame from the handler's reference space to screen coordinates, the form
            // Contains expects.
            const InputFrame point = handler_->ReferenceCue().InverseTransform(tap.frame, screen);
            HandleTap({point.Vector.X, point.Vector.Y}, now,
                      TouchInputSource::GetInputDelay(tap.frame.Time, handler_now));
        }
    }
    // Also discards the taps when there is no handler left to convert them.
    working_.clear();
}

// A part that is missing or inactive contains no point, so a hidden button cannot be pressed. The
// alive test must come first because the later ones dereference the handle.
bool OffsetCalibrationPanel::Contains(const Engine::WeakHandle<Engine::RectTransform>& rect,
                                      Engine::Vector2 screen_point) const {
    Engine::Vector2 local;
    return rect.IsAlive() && rect->GetGameObject().ActiveInHierarchy() &&
           rect->ScreenPointToLocalPoint(screen_point, nullptr, local) && rect->GetRect().Contains(local);
}

void OffsetCalibrationPanel::HandleTap(Engine::Vector2 screen_point, double now, int delay_ms) {
    // One batch can hold several taps, and those after a Confirm or Cancel must have no effect.
    if (closing_)
        return;
    // The buttons are tested before the state, so they work during a run and a press on them is
    // not recorded as a tap.
    if (Contains(fields_.confirmButton, screen_point)) {
        Confirm();
        return;
    }
    if (Contains(fields_.cancelButton, screen_point)) {
        Cancel();
        return;
    }
    switch (state_) {
        case State::WaitingForStart:
            if (Contains(fields_.tapArea, screen_point)) {
                Pulse();
                StartRun();
            }
            break;
        case State::Result:
            if (now >= restart_time_ && Contains(fields_.tapArea, screen_point)) {
                Pulse();
                StartRun();
            }
            break;
        case State::Playing:
            Pulse();
            // While playing, a tap counts anywhere on the screen. Its time is the extrapolated
            // clock minus the touch delay: a clock of 2900 that changed 10 ms ago, with a delay of
            // 25 ms, gives 2885, or 15 ms before beat 4.
            RecordTap(click_clock_ms_ + (now - clock_change_time_) * 1000.0 - delay_ms, delay_ms);
            break;
        case State::Loading:
        case State::Failed:
            break;
    }
}

void OffsetCalibrationPanel::Pulse() {
    Engine::RectTransform* area = fields_.tapArea.Get();
    if (area == nullptr)
        return;
    // A pulse still running is stopped and the scale set back to 1, so quick taps each show a full
    // pulse.
    pulse_.Kill();
    area->SetLocalScale({1.0f, 1.0f, 1.0f});
    Engine::TweenRunner& runner = Engine::TweenRunner::Default();
    // The callback holds its own weak handle and not the panel, so it does nothing once the tap
    // area is gone.
    auto scale = [target = fields_.tapArea](float value) {
        if (Engine::RectTransform* rect = target.Get())
            rect->SetLocalScale({value, value, 1.0f});
    };
    pulse_ = runner.Sequence();
    pulse_.Append(runner.FromTo(scale, 1.0f, kPulseScale, kPulseSeconds))
        .Append(runner.FromTo(scale, kPulseScale, 1.0f, kPulseSeconds));
    pulse_.SetUnscaled(true);
}

void OffsetCalibrationPanel::StartRun() {
    // The last run's taps stay available until here, where they must go so that they do not mix
    // with the new ones.
    analyzer_.Clear();
    ShowSlotDashes();
    sample_->Stop();
    // The negative position gives a silent lead-in before the clip begins, during which the click
    // clock is below zero.
    sample_->Seek(-kLeadInSeconds);
    sample_->Resume();
    // Comparisons with NaN are false, so Update cannot take an old position for a started track.
    click_clock_ms_ = kNaN;
    click_started_ = false;
    run_start_time_ = RealTime();
    // Gives the clock a first reading if the sample already reports that it is playing, as further
    // taps of the same batch may need it.
    RefreshClickClock();
    state_ = State::Playing;
    ShowHint(kHintMeasuring);
    Engine::Log::Info(std::string(kTag) + " started", this);
}

void OffsetCalibrationPanel::RecordTap(double time_ms, int delay_ms) {
    const TapKind kind = analyzer_.Record(time_ms);
    // Record appends exactly one entry on every call, ignored taps included, so the last entry is
    // this tap.
    const CalibrationAnalyzer::Tap& tap = analyzer_.Taps().back();
    Engine::Log::Info(
        Engine::NumberFormat::Format("{0} tap {1}, beat {2}, offset {3:+0.0;-0.0;0.0} ms, touch delay {4} ms",
                                     kTag, Settings::ToString(kind), tap.Beat, tap.OffsetMs, delay_ms),
        this);
    // Only the first tap on an accented click fills its slot; beat 12, for example, goes to slot
    // 2. A repeated tap leaves the label alone, even though the analysis may choose it as the
    // nearer one.
    if (kind == TapKind::Measured) {
        if (Engine::Label* slot =
                fields_.roundValues[static_cast<std::size_t>(ClickTrack::SlotOf(tap.Beat))].Get())
            slot->SetText(std::to_string(static_cast<int>(std::nearbyint(tap.OffsetMs))));
    }
}

void OffsetCalibrationPanel::FinishRun() {
    // The click track is stopped before the analysis, as the run can end before the clip does.
    StopSample();
    result_ = analyzer_.Analyze();
    state_ = State::Result;
    restart_time_ = RealTime() + kRestartDelaySeconds;
    Engine::Log::Info(
        Engine::NumberFormat::Format("{0} result: taps {1}, measured {2}/{3}, ", kTag, result_.Taps,
                                     result_.Measured, ClickTrack::kAccentedCount) +
            Engine::NumberFormat::Format("kept {0}, median {1:+0.0;-0.0;0.0} ms, MAD {2:0.0} ms, ",
                                         result_.Kept, result_.Median, result_.Mad) +
            Engine::NumberFormat::Format("suggested {0} ms, reliable {1}, clamped {2}", result_.Suggested,
                                         result_.Reliable(), result_.Clamped()),
        this);
    // Only a reliable result replaces the offset. has_measurement_ is not cleared by later runs,
    // so after an unreliable or interrupted repeat, Confirm still applies the last reliable value.
    if (result_.Reliable()) {
        offset_to_apply_ = ClampOffset(result_.Suggested);
        has_measurement_ = true;
        ShowOffset(offset_to_apply_);
        ShowHint(result_.Clamped() ? kHintClamped : kHintDone);
    } else {
        ShowHint(kHintUnreliable);
    }
}

void OffsetCalibrationPanel::Interrupt(const char* reason) {
    // Losing focus and being paused can both report the same interruption; the second call finds
    // the run already ended and does nothing.
    if (state_ != State::Playing)
        return;
    StopSample();
    ShowSlotDashes();
    // The run is abandoned without analysis and can be started again at once, without the delay
    // that follows a result.
    state_ = State::WaitingForStart;
    ShowHint(kHintStart);
    Engine::Log::Info(std::string(kTag) + " interrupted (" + reason + ")", this);
}

void OffsetCalibrationPanel::OnApplicationFocus(bool has_focus) {
    if (has_focus)
        return;
    // A finger lifted while the game was away is never reported.
    ClearActiveTouches();
    Interrupt("focus lost");
}

void OffsetCalibrationPanel::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    ClearActiveTouches();
    Interrupt("application paused");
}

// Passes on a measured offset if there is one and closes the panel either way. The callback runs
// before Close, while the panel is still fully set up.
void OffsetCalibrationPanel::Confirm() {
    UiSelectSound::Play();
    // Without a reliable measurement the stored offset stays as it is, even one beyond the limits.
    if (has_measurement_) {
        Engine::Log::Info(Engine::NumberFormat::Format("{0} applied offset {1} ms (was {2} ms)", kTag,
                                                       offset_to_apply_, initial_offset_ms_),
                          this);
        if (on_apply_)
            on_apply_(offset_to_apply_);
    } else {
        Engine::Log::Info(Engine::NumberFormat::Format("{0} no reliable result; the offset stays {1} ms",
                                                       kTag, initial_offset_ms_),
                          this);
    }
    Close();
}

void OffsetCalibrationPanel::Cancel() {
    UiSelectSound::Play();
    Close();
}

void OffsetCalibrationPanel::Close() {
    // From here on taps are ignored and Update only waits to destroy the object.
    closing_ = true;
    close_time_ = RealTime();
    StopSample();
    // The panel disappears and lets pointers through immediately, although the object lives on
    // until the touches end.
    if (Engine::CanvasGroup* group = fields_.canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    RestoreAudio();
}

// Undoes only what Start changed. Each marker is cleared before its action, so the calls from
// Close and OnDestroy together restore the audio once.
void OffsetCalibrationPanel::RestoreAudio() {
    if (paused_listener_) {
        paused_listener_ = false;
        Engine::AudioListener::SetPause(false);
    }
    if (GlobalManager::GlobalBackgroundMusicController* music = stopped_music_.Get()) {
        stopped_music_.Reset();
        music->Play();
    }
}

void OffsetCalibrationPanel::OnDestroy() {
    pulse_.Kill();
    // Must happen before the panel is gone, because the subscription is bound to this.
    Unsubscribe();
    // The sample is stopped and unloaded before the clip it was loaded from is destroyed.
    if (sample_ != nullptr) {
        sample_->Stop();
        sample_->Unload();
    }
    if (clip_ != nullptr)
        clip_->Destroy();
    // Covers a panel that is destroyed without Close, for example together with its scene.
    RestoreAudio();
}

void OffsetCalibrationPanel::ShowSlotDashes() {
    for (const auto& slot : fields_.roundValues) {
        if (Engine::Label* label = slot.Get())
            label->SetText(kDash);
    }
}

void OffsetCalibrationPanel::ShowOffset(int offset_ms) {
    if (Engine::Label* label = fields_.offsetValue.Get())
        label->SetText(std::to_string(offset_ms));
}

void OffsetCalibrationPanel::ShowHint(std::string key) {
    hint_key_ = std::move(key);
    Engine::Label* label = fields_.hintText.Get();
    if (label == nullptr)
        return;
    // The key itself is the starting text, so the label shows something even while translations
    // are not ready.
    std::string text = hint_key_;
    const auto& i18n = Utilities::I18N::I18NManager::Instance();
    if (i18n.IsReady())
        i18n.TryGetText(hint_key_, text);
    label->SetText(text);
}

void OffsetCalibrationPanel::StopSample() {
    // The sample does not exist until the preparation has passed its checks, and Fail and Close
    // can both come earlier.
    if (sample_ != nullptr)
        sample_->Stop();
}

}  // namespace Lumivane::Prefabs::Settings

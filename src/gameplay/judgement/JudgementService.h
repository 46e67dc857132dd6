#pragma once

// The judgement service of the gameplay scene: notes that come into their window wait in its five
// queues, and each frame, after the chart's judging pass, its input handler judges them (the
// automatic player, or the touch judge); in touch mode it also expires the notes never hit. Times
// are chart milliseconds. Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "gameplay/judgement/IJudgementInputHandler.h"
#include "gameplay/judgement/JudgeQueues.h"
#include "gameplay/judgement/TouchCamera.h"
#include "gameplay/services/IJudgementService.h"

namespace Lumivane::Gameplay::Judgement {

class JudgementService : public Engine::Component, public IJudgementService {
  public:
    JudgementService();

    JudgementInputMode Mode() const override { return mode_; }
    Engine::Vector2 HitZoneSize() const override { return hit_zone_size_; }
    // Installs the handler of that mode and rebuilds the judging state from the current time.
    void SetMode(JudgementInputMode mode) override;
    void EnqueueLaneTap(const Notes::LaneTapJudgeEntry& entry) override { lane_taps_.Add(entry); }
    void EnqueueTrackTap(const Notes::TrackTapJudgeEntry& entry) override { track_taps_.Add(entry); }
    void EnqueueHook(const Notes::HookJudgeEntry& entry) override { hooks_.Add(entry); }
    void EnqueueCatch(const Notes::CatchJudgeEntry& entry) override { catches_.Add(entry); }
    void EnqueueSlide(const Notes::SlideJudgeEntry& entry) override { slides_.Add(entry); }
    void Reset() override;
    void Tick(int now_ms) override;
    Notes::ILongNoteReports* LongNoteReports() override;
    bool JudgesAutomatically() const override { return automatic_; }

    // The scene data's handler, before the component wakes; the mode follows it.
    void SetInputHandler(std::unique_ptr<IJudgementInputHandler> handler);
    void SetHitZoneSize(Engine::Vector2 size) { hit_zone_size_ = size; }
    // The scene data's choice of touch judge: with the mouse as one more pointer, or touches only.
    // Takes effect at the next change to the touch mode.
    void SetMouseJudge(bool mouse_judge) { mouse_judge_ = mouse_judge; }
    bool MouseJudge() const { return mouse_judge_; }
    // The screen the touch mode maps touches to, in pixels; takes effect at the next mode change.
    void SetScreenSize(Engine::Vector2 pixels) { screen_pixels_ = pixels; }
    Engine::Vector2 ScreenSize() const { return screen_pixels_; }

    const LaneTapQueue& LaneTaps() const { return lane_taps_; }
    const TrackTapQueue& TrackTaps() const { return track_taps_; }
    const CatchQueue& Catches() const { return catches_; }
    const HookQueue& Hooks() const { return hooks_; }
    const SlideQueue& Slides() const { return slides_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Half a lane's width and a world unit of height at the judgement line, in screen pixels.
    static Engine::Vector2 HitZoneOf(const TouchCamera& camera);

    void ExpireMissedNotes(int now_ms);
    void DropSettledHolds(int now_ms);
    void ComputeHitZoneSize();

    LaneTapQueue lane_taps_{kJudgeQueueCapacity};
    TrackTapQueue track_taps_{kJudgeQueueCapacity};
    CatchQueue catches_{kJudgeQueueCapacity};
    HookQueue hooks_{kJudgeQueueCapacity};
    SlideQueue slides_{kJudgeQueueCapacity};
    std::unique_ptr<IJudgementInputHandler> input_handler_;
    bool automatic_ = true;
    bool active_ = false;
    bool mouse_judge_ = false;
    JudgementInputMode mode_ = JudgementInputMode::Auto;
    // Screen pixels: half a lane's width and a world unit of height at the judgement line.
    Engine::Vector2 hit_zone_size_{};
    Engine::Vector2 screen_pixels_{2400.0f, 1080.0f};
};

}  // namespace Lumivane::Gameplay::Judgement

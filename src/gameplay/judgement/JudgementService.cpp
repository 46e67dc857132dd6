/*
 * Owns the judging queues and the one handler that works through them. Awake derives the mode from
 * the installed handler's type; later SetMode swaps the handler and has the state rebuilt. Tick
 * collects input and, while the song plays, judges holds, then taps, then catches. Touch mode
 * clears out overdue entries before that judging, while automatic mode drops finished holds right
 * after the hold pass. Tick and Reset use the handler pointer unchecked, so it must not be null.
 */
#include "gameplay/judgement/JudgementService.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "gameplay/judgement/AutoJudgeHandler.h"
#include "gameplay/judgement/LongNoteReports.h"
#include "gameplay/judgement/NoteJudging.h"
#include "gameplay/judgement/TouchCamera.h"
#include "gameplay/judgement/TouchJudgeHandler.h"
#include "gameplay/judgement/TouchMouseJudgeHandler.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Judgement {

// Starting with this handler matches the Auto defaults of mode_ and automatic_ and keeps the
// pointer valid if none is installed.
JudgementService::JudgementService() : input_handler_(std::make_unique<AutoJudgeHandler>()) {}

// Neither the mode nor the activation is touched here; Awake sets both from the handler it finds.
void JudgementService::SetInputHandler(std::unique_ptr<IJudgementInputHandler> handler) {
    input_handler_ = std::move(handler);
}

void JudgementService::Awake() {
    automatic_ = dynamic_cast<AutoJudgeHandler*>(input_handler_.get()) != nullptr;
    mode_ = automatic_ ? JudgementInputMode::Auto : JudgementInputMode::Touch;
    ComputeHitZoneSize();
    input_handler_->Activate();
    active_ = true;
}

void JudgementService::OnDestroy() {
    // Only a handler that was activated is deactivated, and clearing the flag keeps a second call
    // from repeating it.
    if (active_) {
        input_handler_->Deactivate();
    }
    active_ = false;
}

void JudgementService::SetMode(JudgementInputMode mode) {
    if (mode == mode_ && input_handler_ != nullptr) {
        return;
    }
    // The old handler must be deactivated before the assignment below destroys it.
    if (active_) {
        input_handler_->Deactivate();
    }
    mode_ = mode;
    automatic_ = mode == JudgementInputMode::Auto;
    if (automatic_) {
        input_handler_ = std::make_unique<AutoJudgeHandler>();
    } else if (mouse_judge_) {
        input_handler_ = std::make_unique<TouchMouseJudgeHandler>(screen_pixels_);
    } else {
        input_handler_ = std::make_unique<TouchJudgeHandler>(screen_pixels_);
    }
    ComputeHitZoneSize();
    if (active_) {
        input_handler_->Activate();
    }
    // What the old handler left half judged is settled again from the current time.
    IGameplayServices* services = Services::Instance();
    // Without a loaded chart there is nothing to settle again, so the queues are only cleared. The
    // new handler is already in place by now because Reset calls into it.
    IChartService* chart = services != nullptr ? services->Chart() : nullptr;
    if (chart != nullptr && chart->IsLoaded()) {
        chart->Resync();
    } else {
        Reset();
    }
}

Engine::Vector2 JudgementService::HitZoneOf(const TouchCamera& camera) {
    const Engine::Vector3 origin = camera.WorldToScreenPoint(Engine::Vector3::Zero());
    const Engine::Vector3 across = camera.WorldToScreenPoint({3.0f, 0.0f, 0.0f});
    const Engine::Vector3 up = camera.WorldToScreenPoint(Engine::Vector3::Up());
    // With the origin at (1200, 200), the across point at x 1500 and the up point at y 290, this
    // gives {150, 90}. The height keeps its sign, so it is positive only where screen y grows
    // upward.
    return {std::fabs(origin.x - across.x) * 0.5f, up.y - origin.y};
}

void JudgementService::ComputeHitZoneSize() {
    hit_zone_size_ = HitZoneOf(TouchCamera::OfGameplay(screen_pixels_));
}

Notes::ILongNoteReports* JudgementService::LongNoteReports() {
    return &LongNoteReports::Instance();
}

void JudgementService::Reset() {
    lane_taps_.Clear();
    track_taps_.Clear();
    catches_.Clear();
    hooks_.Clear();
    slides_.Clear();
    input_handler_->Reset();
}

void JudgementService::Tick(int now_ms) {
    input_handler_->Collect();
    IGameplayServices* services = Services::Instance();
    IAudioService* audio = services != nullptr ? services->Audio() : nullptr;
    // Input collected while the song stands is dropped unjudged.
    if (audio == nullptr || !audio->IsPlaying()) {
        return;
    }
    if (!automatic_) {
        // The camera service places its camera from the first frame on, rolls it and follows the
        // screen's size, so with a camera the zones follow it each tick.
        const ICameraService* camera_service = services->Camera();
        // services cannot be null here, as audio came from it. Without a camera the last computed
        // size stays in use.
        if (const Engine::Camera* camera = camera_service != nullptr ? camera_service->Camera() : nullptr) {
            hit_zone_size_ = HitZoneOf(TouchCamera::Of(*camera));
        }
        // Expiry runs first so that a touch judged in this tick cannot land on a note whose
        // deadline has passed.
        ExpireMissedNotes(now_ms);
        input_handler_->ClearFrameCache();
    }
    input_handler_->JudgeHolds(now_ms, hooks_, catches_, slides_, lane_taps_, track_taps_);
    // Dropping after JudgeHolds lets a hook whose ending was just judged leave in the same tick,
    // if its window is over.
    if (automatic_) {
        DropSettledHolds(now_ms);
    }
    input_handler_->JudgeTaps(now_ms, lane_taps_, track_taps_);
    input_handler_->JudgeCatches(now_ms, catches_);
    input_handler_->FlashTouchedLanes(now_ms);
}

void JudgementService::DropSettledHolds(int now_ms) {
    // The automatic player visits a hook past its window until its ending is judged and a slide
    // only inside its window; the entries it can no longer visit would only lengthen every pass.
    for (int i = hooks_.Count() - 1; i >= 0; --i) {
        const Notes::HookJudgeEntry& entry = hooks_[i];
        if (entry.window_end < now_ms && (entry.hook == nullptr || entry.hook->Ending().IsEndingJudged())) {
            hooks_.RemoveAt(i);
        }
    }
    for (int i = slides_.Count() - 1; i >= 0; --i) {
        if (slides_[i].window_end < now_ms) {
            slides_.RemoveAt(i);
        }
    }
}

void JudgementService::ExpireMissedNotes(int now_ms) {
    for (int i = lane_taps_.Count() - 1; i >= 0; --i) {
        // A note at 1000 with deadline 1120 stays at tick 1120; a tick at 1125 removes it and
        // judges it with delta 125.
        if (lane_taps_[i].deadline < now_ms) {
            // Copied rather than referenced, because RemoveAt changes slot i while the note and
            // its time are still needed.
            const Notes::LaneTapJudgeEntry entry = lane_taps_[i];
            lane_taps_.RemoveAt(i);
            NoteJudging::JudgeLaneTap(*entry.note, now_ms - entry.time);
        }
    }
    for (int i = track_taps_.Count() - 1; i >= 0; --i) {
        if (track_taps_[i].deadline < now_ms) {
            const Notes::TrackTapJudgeEntry entry = track_taps_[i];
            track_taps_.RemoveAt(i);
            NoteJudging::JudgeTrackTap(*entry.note, now_ms - entry.time);
        }
    }
    for (int i = catches_.Count() - 1; i >= 0; --i) {
        if (catches_[i].deadline < now_ms) {
            const Notes::CatchJudgeEntry entry = catches_[i];
            catches_.RemoveAt(i);
            NoteJudging::JudgeCatch(*entry.note, now_ms - entry.time);
        }
    }
    // Hooks and slides settle their own misses; their entries only leave.
    for (int i = slides_.Count() - 1; i >= 0; --i) {
        if (slides_[i].window_end < now_ms) {
            slides_.RemoveAt(i);
        }
    }
    for (int i = hooks_.Count() - 1; i >= 0; --i) {
        if (hooks_[i].window_end < now_ms) {
            hooks_.RemoveAt(i);
        }
    }
}

}  // namespace Lumivane::Gameplay::Judgement

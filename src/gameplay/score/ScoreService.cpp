/*
 * Turns judgements into counts, score, accuracy and health, and eases the shown figures towards
 * them. A judgement changes the counts and the accuracy sum first, then health, and last the score
 * and accuracy derived from those totals. A changed value restarts its tween if the label or bar
 * is alive, is stored, and only then raises its event. Update moves just the tweens with time
 * left. Reset reads the total from the chart's groups, so they must be built before it runs.
 */
#include "gameplay/score/ScoreService.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/runtime/Easing.h"
#include "gameplay/runtime/Tweens.h"
#include "gameplay/score/AccuracyWeights.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Score {

using Judgement::JudgeTypes;

namespace {

// Advances a display tween by dt; the value lands exactly on the tween's end once its time is up.
float Step(Runtime::Tween<float>& tween, float& time_left, float dt) {
    time_left -= dt;
    const float value = tween.Advance(dt);
    // A time left of exactly 0 already counts as over, and Update then leaves the tween alone
    // until its next restart.
    return time_left > 0.0f ? value : tween.To();
}

}  // namespace

ScoreService::ScoreService()
    : score_tween_(Runtime::Tweens::CreateFloat()),
      accuracy_tween_(Runtime::Tweens::CreateFloat()),
      health_tween_(Runtime::Tweens::CreateFloat()) {
    records_.reserve(kInitialRecordCapacity);
    score_tween_.WithEasing(&Runtime::Easing::CubicIn);
    accuracy_tween_.WithEasing(&Runtime::Easing::CubicIn);
    health_tween_.WithEasing(&Runtime::Easing::QuadOut);
}

void ScoreService::Start() {
    displayed_score_ = static_cast<float>(score_);
    displayed_accuracy_ = accuracy_;
    ShowScore();
    ShowAccuracy();
    if (Engine::Slider* slider = health_slider_.Get())
        slider->SetValue(health_);
}

void ScoreService::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (score_time_left_ > 0.0f) {
        displayed_score_ = Step(score_tween_, score_time_left_, dt);
        ShowScore();
    }
    if (accuracy_time_left_ > 0.0f) {
        displayed_accuracy_ = Step(accuracy_tween_, accuracy_time_left_, dt);
        ShowAccuracy();
    }
    if (health_time_left_ > 0.0f) {
        Engine::Slider* slider = health_slider_.Get();
        // Stepped even when the bar is gone, so that the remaining time still runs out.
        const float health = Step(health_tween_, health_time_left_, dt);
        if (slider != nullptr)
            slider->SetValue(health);
    }
}

void ScoreService::ShowScore() {
    Engine::Label* label = score_text_.Get();
    if (label == nullptr)
        return;
    score_buffer_.Builder().Clear();
    Engine::NumberFormat::Append(score_buffer_.Builder(), static_cast<int>(std::nearbyint(displayed_score_)),
                                 "0000000");
    score_buffer_.ApplyTo(*label);
}

void ScoreService::ShowAccuracy() {
    Engine::Label* label = acc_text_.Get();
    if (label == nullptr)
        return;
    accuracy_buffer_.Builder().Clear();
    Engine::NumberFormat::Append(accuracy_buffer_.Builder(), displayed_accuracy_, "0.00%");
    accuracy_buffer_.ApplyTo(*label);
}

// Astray leaves health unchanged. From full health, twelve Errors in a row leave about 0.04 and
// the thirteenth empties it.
float ScoreService::HealthStep(JudgeTypes grade) {
    switch (grade) {
        case JudgeTypes::Precise:
            return 0.02f;
        case JudgeTypes::Erratic:
            return 0.01f;
        case JudgeTypes::Error:
            return -0.08f;
        default:
            return 0.0f;
    }
}

void ScoreService::RecordJudgement(JudgeTypes grade,
                                   int note_time_ms,
                                   int offset_ms,
                                   JudgementNoteType kind) {
    switch (grade) {
        case JudgeTypes::Precise:
            ++precise_;
            break;
        case JudgeTypes::Erratic:
            ++erratic_;
            break;
        case JudgeTypes::Astray:
            ++astray_;
            break;
        case JudgeTypes::Error:
            ++error_;
            break;
        default:
            // Any other grade, such as UnJudged, leaves no record and changes no figure.
            return;
    }
    records_.push_back({note_time_ms, offset_ms, grade, kind});
    accuracy_sum_ += AccuracyWeights::Weight(grade, offset_ms, kind);
    // After health has run out, hits still count towards score and accuracy.
    if (!dead_) {
        ApplyHealth(health_ + HealthStep(grade));
        dead_ = health_ <= 0.0f;
    }
    Recompute();
}

void ScoreService::Reset(int already_judged) {
    // Stays 0 without services or a chart, which also forces the perfect hits below to 0.
    total_ = 0;
    if (IGameplayServices* services = Services::Instance()) {
        if (IChartService* chart = services->Chart()) {
            for (const auto& group : chart->Groups()) {
                total_ += group->JudgementTotal();
            }
        }
    }
    astray_ = 0;
    error_ = 0;
    erratic_ = 0;
    // Notes passed before a restart count as perfect hits.
    precise_ = std::clamp(already_judged, 0, std::max(total_, 0));
    // Each of these hits weighs 1, so 20 of 100 notes already passed give accuracy 1 and score
    // 200000.
    accuracy_sum_ = precise_;
    records_.clear();
    // Room for the whole chart up front, so recording up to that many judgements does not
    // reallocate.
    records_.reserve(static_cast<std::size_t>(std::max(total_, 0)));
    dead_ = false;
    ApplyHealth(1.0f);
    Recompute();
}

void ScoreService::ApplyHealth(float health) {
    const float clamped = Engine::Mathf::Clamp(health, 0.0f, 1.0f);
    // No tween and no event without a real change: a Precise at full health clamps 1.02 back to 1
    // and ends here.
    if (Engine::Mathf::Approximately(clamped, health_)) {
        return;
    }
    if (health_slider_.IsAlive()) {
        // Needs the old health_ as its starting point, so it must come before the assignment
        // below.
        health_tween_.Restart(health_, clamped, health_duration_);
        health_time_left_ = health_duration_;
    }
    health_ = clamped;
    health_changed_.Raise(health_);
}

void ScoreService::Recompute() {
    int score = 0;
    if (total_ > 0) {
        // Summed in single precision in this order, then scaled in double.
        float sum = static_cast<float>(erratic_) * 0.5f;
        sum += static_cast<float>(precise_);
        sum += static_cast<float>(astray_) * 0.25f;
        // With a total of 4, two Precise, one Erratic and one Astray sum to 2.75 and score 687500;
        // an Error adds nothing.
        score = static_cast<int>(std::nearbyint(static_cast<double>(sum) * 1000000.0 / total_));
    }
    if (score != score_) {
        if (score_text_.IsAlive()) {
            score_tween_.Restart(static_cast<float>(score_), static_cast<float>(score), value_duration_);
            score_time_left_ = value_duration_;
        }
        score_ = score;
        // Handlers run before accuracy is recomputed below, so one that reads Accuracy() here
        // still gets the previous value.
        score_changed_.Raise(score_);
    }
    const int judged = Judged();
    // Averaged over the notes judged so far, not the total, so accuracy can be 1 while the score
    // is still climbing; with none judged it is 0 instead of a division by zero.
    const float accuracy = judged <= 0 ? 0.0f : static_cast<float>(accuracy_sum_ / judged);
    if (!Engine::Mathf::Approximately(accuracy, accuracy_)) {
        if (acc_text_.IsAlive()) {
            accuracy_tween_.Restart(accuracy_, accuracy, value_duration_);
            accuracy_time_left_ = value_duration_;
        }
        accuracy_ = accuracy;
        accuracy_changed_.Raise(accuracy_);
    }
}

}  // namespace Lumivane::Gameplay::Score

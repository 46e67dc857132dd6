#include "gameplay/score/ScoreService.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "gameplay/score/AccuracyWeights.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Score {

using Judgement::JudgeTypes;

ScoreService::ScoreService() {
    records_.reserve(kInitialRecordCapacity);
}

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
            return;
    }
    records_.push_back({note_time_ms, offset_ms, grade, kind});
    accuracy_sum_ += AccuracyWeights::Weight(grade, offset_ms, kind);
    if (!dead_) {
        ApplyHealth(health_ + HealthStep(grade));
        dead_ = health_ <= 0.0f;
    }
    Recompute();
}

void ScoreService::Reset(int already_judged) {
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
    accuracy_sum_ = precise_;
    records_.clear();
    records_.reserve(static_cast<std::size_t>(std::max(total_, 0)));
    dead_ = false;
    ApplyHealth(1.0f);
    Recompute();
}

void ScoreService::ApplyHealth(float health) {
    const float clamped = Engine::Mathf::Clamp(health, 0.0f, 1.0f);
    if (Engine::Mathf::Approximately(clamped, health_)) {
        return;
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
        score = static_cast<int>(std::nearbyint(static_cast<double>(sum) * 1000000.0 / total_));
    }
    if (score != score_) {
        score_ = score;
        score_changed_.Raise(score_);
    }
    const int judged = Judged();
    const float accuracy = judged <= 0 ? 0.0f : static_cast<float>(accuracy_sum_ / judged);
    if (!Engine::Mathf::Approximately(accuracy, accuracy_)) {
        accuracy_ = accuracy;
        accuracy_changed_.Raise(accuracy_);
    }
}

}  // namespace Lumivane::Gameplay::Score

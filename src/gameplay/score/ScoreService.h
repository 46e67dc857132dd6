#pragma once

// The score service of the gameplay scene: records every judgement and keeps the counts per grade,
// the score (0 to 1,000,000), the accuracy and the health (0 to 1, frozen at 0 until the next reset)
// with their change events, raised synchronously. The on-screen texts and the health bar are not
// drawn here. Main thread only.

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "gameplay/services/IScoreService.h"

namespace Lumivane::Gameplay::Score {

class ScoreService : public Engine::Component, public IScoreService {
  public:
    static constexpr std::size_t kInitialRecordCapacity = 1024;

    ScoreService();

    // The health change a grade brings.
    static float HealthStep(Judgement::JudgeTypes grade);

    int Score() const override { return score_; }
    float Accuracy() const override { return accuracy_; }
    float Health() const override { return health_; }
    int Total() const override { return total_; }
    int Judged() const override { return precise_ + erratic_ + astray_ + error_; }
    int Precise() const override { return precise_; }
    int Erratic() const override { return erratic_; }
    int Astray() const override { return astray_; }
    int Error() const override { return error_; }
    const std::vector<JudgementRecord>& Records() const override { return records_; }
    Engine::EventHandlerId AddScoreChanged(IntHandler handler) override {
        return score_changed_.Add(std::move(handler));
    }
    void RemoveScoreChanged(Engine::EventHandlerId id) override { score_changed_.Remove(id); }
    Engine::EventHandlerId AddAccuracyChanged(FloatHandler handler) override {
        return accuracy_changed_.Add(std::move(handler));
    }
    void RemoveAccuracyChanged(Engine::EventHandlerId id) override { accuracy_changed_.Remove(id); }
    Engine::EventHandlerId AddHealthChanged(FloatHandler handler) override {
        return health_changed_.Add(std::move(handler));
    }
    void RemoveHealthChanged(Engine::EventHandlerId id) override { health_changed_.Remove(id); }
    void RecordJudgement(Judgement::JudgeTypes grade,
                         int note_time_ms,
                         int offset_ms,
                         JudgementNoteType kind) override;
    // The total comes from the chart service's groups; already_judged is clamped to it.
    void Reset(int already_judged) override;

    // Plain assignments without events, for the scene data and tests.
    void SetScore(int score) { score_ = score; }
    void SetAccuracy(float accuracy) { accuracy_ = accuracy; }
    void SetHealth(float health) { health_ = health; }
    void SetTotal(int total) { total_ = total; }
    void SetPrecise(int count) { precise_ = count; }
    void SetErratic(int count) { erratic_ = count; }
    void SetAstray(int count) { astray_ = count; }
    void SetError(int count) { error_ = count; }

  private:
    void ApplyHealth(float health);
    void Recompute();

    std::vector<JudgementRecord> records_;
    bool dead_ = false;
    double accuracy_sum_ = 0.0;
    int score_ = 0;
    float accuracy_ = 0.0f;
    float health_ = 1.0f;
    int total_ = 0;
    int precise_ = 0;
    int erratic_ = 0;
    int astray_ = 0;
    int error_ = 0;
    Engine::Event<int> score_changed_;
    Engine::Event<float> accuracy_changed_;
    Engine::Event<float> health_changed_;
};

}  // namespace Lumivane::Gameplay::Score

#pragma once

// The score service of the gameplay scene: records every judgement and keeps the counts per grade,
// the score (0 to 1,000,000), the accuracy and the health (0 to 1, frozen at 0 until the next reset)
// with their change events, raised synchronously. It also shows score, accuracy and health on the
// play screen, each easing to its new value on a short tween; a missing label or bar is skipped,
// and the per-frame display allocates nothing. Main thread only.

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "gameplay/runtime/TextBuffer.h"
#include "gameplay/runtime/Tween.h"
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

    // Scene data: where the figures show (each optional) and how long their tweens run, in seconds.
    void SetScoreText(Engine::Label* label) { score_text_ = label; }
    void SetAccText(Engine::Label* label) { acc_text_ = label; }
    void SetHealthSlider(Engine::Slider* slider) { health_slider_ = slider; }
    void SetValueDuration(float seconds) { value_duration_ = seconds; }
    void SetHealthDuration(float seconds) { health_duration_ = seconds; }

    // The figures as shown now: between the old and the new value while a tween runs.
    float DisplayedScore() const { return displayed_score_; }
    float DisplayedAccuracy() const { return displayed_accuracy_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void ApplyHealth(float health);
    void Recompute();
    void ShowScore();
    void ShowAccuracy();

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

    Engine::WeakHandle<Engine::Label> score_text_;
    Engine::WeakHandle<Engine::Label> acc_text_;
    Engine::WeakHandle<Engine::Slider> health_slider_;
    float value_duration_ = 0.2f;
    float health_duration_ = 1.0f;
    Runtime::Tween<float> score_tween_;
    Runtime::Tween<float> accuracy_tween_;
    Runtime::Tween<float> health_tween_;
    float score_time_left_ = 0.0f;
    float accuracy_time_left_ = 0.0f;
    float health_time_left_ = 0.0f;
    float displayed_score_ = 0.0f;
    float displayed_accuracy_ = 0.0f;
    Runtime::TextBuffer score_buffer_;
    Runtime::TextBuffer accuracy_buffer_;
};

}  // namespace Lumivane::Gameplay::Score

#pragma once

// The combo service of the gameplay scene: counts consecutive non-missed judgements, keeps the
// largest count of the play and raises the change event synchronously. It also shows the count on
// the play screen (when a label is set), with a short scale punch on every rise; the per-frame
// display allocates nothing. Main thread only.

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Label.h"
#include "gameplay/runtime/TextBuffer.h"
#include "gameplay/runtime/Tween.h"
#include "gameplay/services/IComboService.h"

namespace Lumivane::Gameplay::Combo {

class ComboService : public Engine::Component, public IComboService {
  public:
    ComboService();

    int Combo() const override { return combo_; }
    int MaxCombo() const override { return max_combo_; }
    Engine::EventHandlerId AddComboChanged(ComboHandler handler) override {
        return combo_changed_.Add(std::move(handler));
    }
    void RemoveComboChanged(Engine::EventHandlerId id) override { combo_changed_.Remove(id); }
    // UnJudged changes nothing; a miss drops the count to 0, a hit adds one.
    void Register(Judgement::JudgeTypes grade) override;
    // Also lowers the maximum to count.
    void Restore(int count) override;

    // Plain assignments without event, for the scene data and tests.
    void SetCombo(int combo) { combo_ = combo; }
    void SetMaxCombo(int max_combo) { max_combo_ = max_combo; }

    // Scene data: the label (optional), the extra scale a punch starts at and its length in seconds.
    void SetComboText(Engine::Label* label) { combo_text_ = label; }
    void SetPunchScale(float scale) { punch_scale_ = scale; }
    void SetPunchDuration(float seconds) { punch_duration_ = seconds; }

  protected:
    void Start() override { ShowCombo(); }
    void Update() override;

  private:
    void ApplyCombo(int combo);
    void ShowCombo();

    Engine::WeakHandle<Engine::Label> combo_text_;
    float punch_scale_ = 0.05f;
    float punch_duration_ = 0.12f;
    Runtime::Tween<float> punch_tween_;
    float punch_time_left_ = 0.0f;
    Runtime::TextBuffer text_buffer_;
    int combo_ = 0;
    int max_combo_ = 0;
    Engine::Event<int> combo_changed_;
};

}  // namespace Lumivane::Gameplay::Combo

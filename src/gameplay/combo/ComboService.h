#pragma once

// The combo service of the gameplay scene: counts consecutive non-missed judgements, keeps the
// largest count of the play and raises the change event synchronously. The on-screen count and its
// punch are not drawn here. Main thread only.

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "gameplay/services/IComboService.h"

namespace Lumivane::Gameplay::Combo {

class ComboService : public Engine::Component, public IComboService {
  public:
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

  private:
    void ApplyCombo(int combo);

    int combo_ = 0;
    int max_combo_ = 0;
    Engine::Event<int> combo_changed_;
};

}  // namespace Lumivane::Gameplay::Combo

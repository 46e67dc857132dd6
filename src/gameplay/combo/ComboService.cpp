#include "gameplay/combo/ComboService.h"

#include "gameplay/judgement/JudgeGrader.h"

namespace Lumivane::Gameplay::Combo {

void ComboService::Register(Judgement::JudgeTypes grade) {
    if (grade == Judgement::JudgeTypes::UnJudged) {
        return;
    }
    ApplyCombo(Judgement::JudgeGrader::IsMiss(grade) ? 0 : combo_ + 1);
}

void ComboService::Restore(int count) {
    ApplyCombo(count);
    max_combo_ = count;
}

void ComboService::ApplyCombo(int combo) {
    if (combo == combo_) {
        return;
    }
    combo_ = combo;
    if (combo_ > max_combo_) {
        max_combo_ = combo_;
    }
    combo_changed_.Raise(combo_);
}

}  // namespace Lumivane::Gameplay::Combo

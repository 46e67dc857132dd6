/*
 * Turns judgements and restored counts into one combo value. Both go through ApplyCombo, which
 * updates the running maximum, the label and the punch before it raises the change event, so
 * handlers already read the new count. Update then plays the punch frame by frame until its time
 * is used up.
 */
#include "gameplay/combo/ComboService.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/notes/JudgeGrader.h"
#include "gameplay/runtime/Easing.h"
#include "gameplay/runtime/Tweens.h"

namespace Lumivane::Gameplay::Combo {

ComboService::ComboService() : punch_tween_(Runtime::Tweens::CreateFloat()) {
    punch_tween_.WithEasing(&Runtime::Easing::QuadOut);
}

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
    // A miss at 0 ends here, so it raises no event.
    if (combo == combo_) {
        return;
    }
    combo_ = combo;
    if (combo_ > max_combo_) {
        max_combo_ = combo_;
    }
    ShowCombo();
    if (combo_ > 0 && combo_text_.IsAlive()) {
        punch_tween_.Restart(punch_scale_, 0.0f, punch_duration_);
        punch_time_left_ = punch_duration_;
    }
    combo_changed_.Raise(combo_);
}

void ComboService::ShowCombo() {
    Engine::Label* label = combo_text_.Get();
    if (label == nullptr) {
        return;
    }
    text_buffer_.Builder().Clear();
    Engine::NumberFormat::Append(text_buffer_.Builder(), combo_);
    text_buffer_.ApplyTo(*label);
}

void ComboService::Update() {
    Engine::Label* label = combo_text_.Get();
    if (punch_time_left_ <= 0.0f || label == nullptr) {
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    punch_time_left_ -= dt;
    // The tween gives the extra scale, falling to 0: with 0.05 the label starts near 1.05. The
    // last step writes exactly 1, whatever the frame time was.
    const float scale = punch_time_left_ > 0.0f ? 1.0f + punch_tween_.Advance(dt) : 1.0f;
    label->GetTransform().SetLocalScale({scale, scale, scale});
}

}  // namespace Lumivane::Gameplay::Combo

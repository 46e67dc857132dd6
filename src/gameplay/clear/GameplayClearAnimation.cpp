/*
 * Turns frame times into banner frames. Play points current_ at a style and restarts the clock,
 * Advance adds to the clock, and both draw through RenderAt, which converts elapsed seconds to
 * timeline time with that style. Select is the step that sets current_, so it has to come before
 * any drawing; Play and Start both see to that.
 */
#include "gameplay/clear/GameplayClearAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "gameplay/clear/ClearTimeline.h"
#include "gameplay/clear/GameplayClearGlitchGraphic.h"

namespace Lumivane::Gameplay::Clear {

GameplayClearAnimation::GameplayClearAnimation() {
    full_combo_.label = kFullComboLabel;
    all_precise_.label = kAllPreciseLabel;
    all_precise_.blueRays = true;
}

void GameplayClearAnimation::Start() {
    Select(full_combo_);
    if (GameplayClearGlitchGraphic* glitch = glitch_.Get()) {
        // Called on the graphic directly, so the clock and the transform's scale stay untouched by
        // these two frames.
        glitch->RenderAt(full_combo_, 1.55f);
        glitch->RenderAt(full_combo_, 5.025f);
        glitch->SetEnabled(false);
    }
}

const GameplayClearStyle& GameplayClearAnimation::StyleOf(GameplayClearKind kind) const {
    return kind == GameplayClearKind::AllPrecise ? all_precise_ : full_combo_;
}

float GameplayClearAnimation::Duration(GameplayClearKind kind) const {
    return StyleOf(kind).Duration();
}

void GameplayClearAnimation::Select(const GameplayClearStyle& style) {
    // Set before the null checks so that Advance can still read a duration when there is no title
    // or graphic.
    current_ = &style;
    Engine::Label* title = title_.Get();
    GameplayClearGlitchGraphic* glitch = glitch_.Get();
    if (title == nullptr || glitch == nullptr)
        return;
    // The label is enabled only long enough to lay it out; the graphic draws the banner.
    title->SetEnabled(true);
    title->SetText(style.label);
    glitch->Prepare(*title, style);
    title->SetEnabled(false);
}

void GameplayClearAnimation::Play(GameplayClearKind kind) {
    const GameplayClearStyle& style = StyleOf(kind);
    // Compares addresses: replaying the selected kind keeps its layout and textures, while
    // switching kinds lays the label out again.
    if (current_ != &style)
        Select(style);
    elapsed_ = 0.0f;
    playing_ = true;
    RenderAt(elapsed_);
}

void GameplayClearAnimation::Advance(float dt) {
    if (!playing_)
        return;
    elapsed_ += dt;
    RenderAt(elapsed_);
    if (elapsed_ >= current_->Duration())
        Hide();
}

void GameplayClearAnimation::Hide() {
    playing_ = false;
    if (GameplayClearGlitchGraphic* glitch = glitch_.Get())
        glitch->SetEnabled(false);
}

void GameplayClearAnimation::RenderAt(float elapsed) {
    GameplayClearGlitchGraphic* glitch = glitch_.Get();
    if (glitch == nullptr)
        return;
    const float t = current_->TimelineTime(elapsed);
    // Half-open range: t = 0.375 is drawn, t = 5.125 is not.
    const bool visible = t >= ClearTimeline::kVisibleFrom && t < ClearTimeline::kLength;
    glitch->SetEnabled(visible);
    if (!visible)
        return;
    Engine::Transform& transform = glitch->GetTransform();
    Engine::Vector3 scale = transform.LocalScale();
    const float collapse = ClearTimeline::Collapse(t);
    // Only y carries the collapse, and the transform is written only when that value changes.
    if (scale.y != collapse) {
        scale.y = collapse;
        transform.SetLocalScale(scale);
    }
    glitch->RenderAt(*current_, t);
}

}  // namespace Lumivane::Gameplay::Clear

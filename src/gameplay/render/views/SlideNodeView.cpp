/*
 * Switches a pooled slide node between its two children and colours the one on show. SetTip or
 * SetMid must run before SetTint, since the layout they record decides which cached renderer list
 * receives the colour. A new tint is compared with the last one, packed into 32 bits and written
 * to each renderer of that list.
 */
#include "gameplay/render/views/SlideNodeView.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/render/MeshRenderer.h"

namespace Lumivane::Gameplay::Render {

void SlideNodeView::Awake() {
    Collect();
}

void SlideNodeView::Collect() {
    tip_renderers_.clear();
    mid_renderers_.clear();
    if (Engine::GameObject* tip = Tip.Get()) {
        tip->GetComponentsInChildren(true, tip_renderers_);
    }
    if (Engine::GameObject* mid = Mid.Get()) {
        mid->GetComponentsInChildren(true, mid_renderers_);
    }
}

void SlideNodeView::SetTip() {
    // Covers a call that comes before Awake; one filled list is enough to skip the search.
    if (tip_renderers_.empty() && mid_renderers_.empty()) {
        Collect();
    }
    layout_ = Notes::SlideNodeType::Tip;
    laid_out_ = true;
    // Forgetting the last tint forces the next SetTint to write, because the child now shown may
    // still carry an older colour.
    tint_set_ = false;
    if (Engine::GameObject* tip = Tip.Get())
        tip->SetActive(true);
    if (Engine::GameObject* mid = Mid.Get())
        mid->SetActive(false);
}

void SlideNodeView::SetMid() {
    if (tip_renderers_.empty() && mid_renderers_.empty()) {
        Collect();
    }
    layout_ = Notes::SlideNodeType::Mid;
    laid_out_ = true;
    tint_set_ = false;
    if (Engine::GameObject* tip = Tip.Get())
        tip->SetActive(false);
    if (Engine::GameObject* mid = Mid.Get())
        mid->SetActive(true);
}

void SlideNodeView::Write(const std::vector<Engine::MeshRenderer*>& renderers, std::uint32_t packed) {
    // 0 and 1 read as "no tint" in the shader, so they are written as 1.
    const std::uint32_t value = packed <= 1 ? 1 : packed;
    for (Engine::MeshRenderer* renderer : renderers) {
        renderer->SetShaderUserValue(value);
    }
}

void SlideNodeView::SetTint(float r, float g, float b, float a) {
    // layout_ starts as Mid, so only this flag tells a chosen layout from the default.
    if (!laid_out_) {
        throw Engine::ArgumentOutOfRangeException("layout");
    }
    const Engine::Color tint{r, g, b, a};
    const float dr = tint.r - tint_.r, dg = tint.g - tint_.g, db = tint.b - tint_.b, da = tint.a - tint_.a;
    // The squared distance limit equals a change of 0.00001, far below one 8-bit step (about
    // 0.0039). Skipped calls leave tint_ alone, so a slow fade adds up until it is written.
    if (tint_set_ && dr * dr + dg * dg + db * db + da * da < 1e-10f) {
        return;
    }
    tint_ = tint;
    tint_set_ = true;
    ++tint_writes_;
    Write(layout_ == Notes::SlideNodeType::Tip ? tip_renderers_ : mid_renderers_,
          Engine::Color32::FromColor(tint).Packed());
}

void SlideNodeView::ResetTint() {
    tint_set_ = false;
    const std::uint32_t white = Engine::Color32{255, 255, 255, 255}.Packed();
    Write(tip_renderers_, white);
    Write(mid_renderers_, white);
}

}  // namespace Lumivane::Gameplay::Render

/*
 * Lays out pooled hook node sprites and keeps their tint up to date, without drawing them. Awake
 * stores the left side's sprite, which SetFlick and ResetVisual later put back. One of SetHead,
 * SetTail or SetFlick must come before SetAlpha, since the layout decides which renderers get the
 * colour. Enabling and disabling the view adds it to and takes it out of the long-note batch.
 */
#include "gameplay/render/views/HookNodeView.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/base/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/render/meshes/LongNoteMeshBuilder.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Render {

namespace {

void SetFlip(Engine::SpriteRenderer* renderer, bool mirror_x, bool flip_y) {
    if (renderer != nullptr) {
        renderer->SetFlip(mirror_x, flip_y);
    }
}

}  // namespace

void HookNodeView::Awake() {
    if (const Engine::SpriteRenderer* left = LinkNodeLeftSpriteRenderer.Get()) {
        default_link_sprite_ = left->GetSprite();
    }
    for (const auto* handle : {&SingleNodeSpriteRenderer, &LinkNodeLeftSpriteRenderer,
                               &LinkNodeRightSpriteRenderer, &LinkNodeLineSpriteRenderer}) {
        if (Engine::SpriteRenderer* renderer = handle->Get())
            renderer->SetEnabled(false);
    }
}

void HookNodeView::OnEnable() {
    IRenderService* render = Services::Find<&IGameplayServices::Render>();
    LongNoteMeshBuilder* batch = render != nullptr ? render->LongNoteMeshBuilder() : nullptr;
    // Without a service or batch the view stays unregistered, and nothing retries until it is
    // enabled again.
    if (batch == nullptr) {
        return;
    }
    batch->RegisterNode(*this, {SingleNodeSpriteRenderer.Get(), LinkNodeLeftSpriteRenderer.Get(),
                                LinkNodeRightSpriteRenderer.Get(), LinkNodeLineSpriteRenderer.Get()});
    // Kept so that OnDisable leaves the same batch it joined, without asking the services again;
    // the handle is weak, so a batch destroyed earlier is skipped.
    batch_ = batch;
}

void HookNodeView::OnDisable() {
    if (LongNoteMeshBuilder* batch = batch_.Get()) {
        batch->UnregisterNode(*this);
    }
    batch_ = {};
}

void HookNodeView::ShowSingle(bool single) {
    if (Engine::GameObject* object = Single.Get())
        object->SetActive(single);
    if (Engine::GameObject* object = Link.Get())
        object->SetActive(!single);
}

void HookNodeView::SetHead() {
    layout_ = HookNodeType::Head;
    laid_out_ = true;
    // For alphas from 0 to 1, -1 can never match, so the next SetAlpha writes the colour to the
    // renderers of the new layout.
    alpha_ = -1.0f;
    ShowSingle(true);
    SetFlip(SingleNodeSpriteRenderer.Get(), false, true);
}

void HookNodeView::SetTail() {
    layout_ = HookNodeType::Tail;
    laid_out_ = true;
    alpha_ = -1.0f;
    ShowSingle(true);
    SetFlip(SingleNodeSpriteRenderer.Get(), false, false);
}

void HookNodeView::SetFlick(int width, FlickDirection direction, bool show_end) {
    layout_ = HookNodeType::Flick;
    laid_out_ = true;
    alpha_ = -1.0f;
    ShowSingle(false);
    Engine::SpriteRenderer* left = LinkNodeLeftSpriteRenderer.Get();
    Engine::SpriteRenderer* right = LinkNodeRightSpriteRenderer.Get();
    const bool to_right = direction == FlickDirection::Right;
    // Both sides go back to the default first: a reused view may still carry the end sprite on the
    // side of an earlier flick.
    for (Engine::SpriteRenderer* side : {left, right}) {
        if (side != nullptr) {
            side->SetSprite(default_link_sprite_.Get());
        }
    }
    SetFlip(left, false, !to_right);
    SetFlip(right, true, to_right);
    Engine::Sprite* end = flickEndSprite.Get();
    if (show_end && end != nullptr) {
        Engine::SpriteRenderer* target = to_right ? right : left;
        if (target != nullptr) {
            target->SetSprite(end);
            // The end sprite is mirrored only for a flick to the left, where it replaces the left
            // side.
            SetFlip(target, !to_right, false);
        }
    }
    const float w = static_cast<float>(width);
    if (left != nullptr)
        left->GetTransform().SetLocalPosition({-1.5f * w, 0.05f, 0.0f});
    if (right != nullptr)
        right->GetTransform().SetLocalPosition({1.5f * w, 0.05f, 0.0f});
    if (Engine::SpriteRenderer* line = LinkNodeLineSpriteRenderer.Get()) {
        line->SetSize({(w - 1.0f) * 3.0f + 0.45f, 2.5f});
    }
}

void HookNodeView::SetAlpha(float alpha) {
    if (Engine::Mathf::Approximately(alpha, alpha_)) {
        return;
    }
    // alpha_ starts at -1, so a first call before a layout passes the test above and ends here
    // instead of colouring the wrong renderers.
    if (!laid_out_) {
        throw Engine::ArgumentOutOfRangeException("layout");
    }
    alpha_ = alpha;
    const Engine::Color color{1.0f, 1.0f, 1.0f, alpha};
    if (layout_ == HookNodeType::Flick) {
        for (const auto* handle :
             {&LinkNodeLeftSpriteRenderer, &LinkNodeLineSpriteRenderer, &LinkNodeRightSpriteRenderer}) {
            if (Engine::SpriteRenderer* renderer = handle->Get())
                renderer->SetColor(color);
        }
    } else if (Engine::SpriteRenderer* single = SingleNodeSpriteRenderer.Get()) {
        single->SetColor(color);
    }
}

// Leaves layout_, laid_out_ and the flips as they are; the next layout call sets those it needs.
void HookNodeView::ResetVisual() {
    alpha_ = -1.0f;
    for (const auto* handle : {&SingleNodeSpriteRenderer, &LinkNodeLeftSpriteRenderer,
                               &LinkNodeRightSpriteRenderer, &LinkNodeLineSpriteRenderer}) {
        if (Engine::SpriteRenderer* renderer = handle->Get())
            renderer->SetColor(Engine::Color::White());
    }
    for (const auto* handle : {&LinkNodeLeftSpriteRenderer, &LinkNodeRightSpriteRenderer}) {
        if (Engine::SpriteRenderer* renderer = handle->Get())
            renderer->SetSprite(default_link_sprite_.Get());
    }
}

}  // namespace Lumivane::Gameplay::Render

#include "prefabs/NoticePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "prefabs/UiSelectSound.h"

namespace Lumivane::Prefabs {

std::string NoticePanel::PlainText(std::string_view text) {
    std::string plain;
    plain.reserve(std::min(text.size(), kMaxTextBytes + 1));
    for (std::size_t i = 0; i < text.size() && plain.size() <= kMaxTextBytes; ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        plain.push_back(text[i]);
    }
    if (plain.size() > kMaxTextBytes) {
        // A continuation byte at the cut means a character would be cut in two: drop all of it.
        std::size_t end = kMaxTextBytes;
        while (end > 0 && (static_cast<unsigned char>(plain[end]) & 0xC0) == 0x80)
            --end;
        plain.resize(end);
    }
    return plain;
}

void NoticePanel::Awake() {
    if (Engine::Button* backdrop = fields_.backdropButton.Get())
        backdrop_click_ = backdrop->OnClick().Add([this] { OnBackdropPressed(); });
}

void NoticePanel::ShowText(std::string_view text) {
    if (Engine::Label* label = fields_.contentText.Get()) {
        Engine::TextSettings settings = label->Settings();
        settings.rich_text = false;
        label->SetSettings(settings);
        label->SetText(PlainText(text));
        if (Engine::RectTransform* content = fields_.scrollContent.Get())
            content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                               label->PreferredHeight());
    }
    Fit();
    transition_.Kill(false);
    Engine::CanvasGroup* group = fields_.panelCanvasGroup.Get();
    if (group == nullptr)
        return;
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    const Engine::WeakHandle<Engine::CanvasGroup> weak_group = group;
    transition_ = Engine::TweenRunner::Default().FromTo(
        [weak_group](float alpha) {
            if (Engine::CanvasGroup* target = weak_group.Get())
                target->SetAlpha(alpha);
        },
        0.0f, 1.0f, fields_.transitionDuration);
    transition_.SetEase(Engine::Ease::InOutSine).SetUnscaled(true).OnComplete([weak_group] {
        if (Engine::CanvasGroup* target = weak_group.Get())
            target->SetInteractable(true);
    });
}

void NoticePanel::Fit() {
    Engine::RectTransform* window = fields_.window.Get();
    if (window == nullptr)
        return;
    const auto* parent = dynamic_cast<const Engine::RectTransform*>(window->Parent());
    if (parent == nullptr)
        return;
    const Engine::Vector2 parent_size = parent->Size();
    const Engine::Vector2 window_size = window->Size();
    float scale = 1.0f;
    if (parent_size.x > 0 && parent_size.y > 0 && window_size.x > 0 && window_size.y > 0)
        scale = std::min({1.0f, parent_size.x / window_size.x, parent_size.y / window_size.y});
    const Engine::Vector3 current = window->LocalScale();
    window->SetLocalScale({scale, scale, current.z});
}

void NoticePanel::OnBackdropPressed() {
    if (closing_)
        return;
    closing_ = true;
    UiSelectSound::Play();
    transition_.Kill(false);
    const Engine::WeakHandle<Engine::GameObject> self = &GetGameObject();
    Engine::CanvasGroup* group = fields_.panelCanvasGroup.Get();
    if (group == nullptr) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    const Engine::WeakHandle<Engine::CanvasGroup> weak_group = group;
    transition_ = Engine::TweenRunner::Default().To(
        [weak_group] {
            Engine::CanvasGroup* target = weak_group.Get();
            return target != nullptr ? target->Alpha() : 0.0f;
        },
        [weak_group](float alpha) {
            if (Engine::CanvasGroup* target = weak_group.Get())
                target->SetAlpha(alpha);
        },
        0.0f, fields_.transitionDuration);
    transition_.SetEase(Engine::Ease::InOutSine).SetUnscaled(true).OnComplete([self] {
        if (Engine::GameObject* object = self.Get())
            Engine::Object::Destroy(*object);
    });
}

void NoticePanel::OnDestroy() {
    transition_.Kill(false);
    if (Engine::Button* backdrop = fields_.backdropButton.Get())
        backdrop->OnClick().Remove(backdrop_click_);
}

}  // namespace Lumivane::Prefabs

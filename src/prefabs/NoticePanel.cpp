/*
 * Turns a text into labels, shows them in a faded-in window and destroys the whole object after a
 * press on the backdrop. ShowText runs the text through PlainText and LayOutBlocks, scales the
 * window with Fit and starts the fade. LayOutBlocks records a span for each label, and Update
 * compares those spans with the scroll position every frame to switch labels on and off. Both
 * fades share transition_, so each kills the one before it.
 */
#include "prefabs/NoticePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/tween/TweenRunner.h"
#include "prefabs/UiSelectSound.h"

namespace Lumivane::Prefabs {

namespace {

constexpr std::string_view kReplacementText = "\xEF\xBF\xBD";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

}  // namespace

std::string NoticePanel::PlainText(std::string_view text) {
    std::string plain;
    // This is a starting size and not a bound: a malformed byte grows to three, so the result can
    // become longer than its input.
    plain.reserve(std::min(text.size(), kMaxTextBytes) + kReplacementText.size());
    std::size_t i = 0;
    // Reading stops one character past the cap, which is all the cut needs to know.
    while (i < text.size() && plain.size() <= kMaxTextBytes) {
        if (text[i] == '\r') {
            plain.push_back('\n');
            // Both bytes of a CR LF pair are consumed for the one line feed written, so the pair
            // does not become an empty line.
            i += i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        // A malformed sequence decodes as U+FFFD of one byte; a written U+FFFD takes three.
        const std::size_t start = i;
        if (Engine::Utf8::Next(text, i) == Engine::Utf8::kReplacement && i == start + 1)
            plain.append(kReplacementText);
        else
            plain.append(text.substr(start, i - start));
    }
    // A result of exactly kMaxTextBytes is returned uncut, without an ellipsis.
    if (plain.size() <= kMaxTextBytes && i == text.size())
        return plain;
    // Cut after the last whole line that leaves room for the ellipsis; a text without a line
    // break there is cut at a character boundary instead.
    const std::size_t room = kMaxTextBytes - kEllipsis.size();
    // With room at 65536 - 3 = 65533, the search begins at index 65532, so the kept part plus the
    // ellipsis never exceeds the cap. The line break found is kept, which puts the ellipsis on a
    // line of its own.
    std::size_t end = plain.rfind('\n', room - 1);
    if (end != std::string::npos) {
        end += 1;
    } else {
        // The text is longer than room here, so plain[end] exists. Bytes of the form 10xxxxxx
        // continue a character, and stepping back over them lands on its first byte, which the
        // resize then drops. A three-byte character starting at 65532 moves end from 65533 to
        // 65532.
        end = room;
        while (end > 0 && (static_cast<unsigned char>(plain[end]) & 0xC0) == 0x80)
            --end;
    }
    plain.resize(end);
    plain.append(kEllipsis);
    return plain;
}

void NoticePanel::Awake() {
    // The handler captures this, so its id is kept for OnDestroy to remove it.
    if (Engine::Button* backdrop = fields_.backdropButton.Get())
        backdrop_click_ = backdrop->OnClick().Add([this] { OnBackdropPressed(); });
}

void NoticePanel::ShowText(std::string_view text) {
    LayOutBlocks(PlainText(text));
    Fit();
    // An earlier fade must end before the alpha is reset, or two tweens would write it at once.
    transition_.Kill(false);
    Engine::CanvasGroup* group = fields_.panelCanvasGroup.Get();
    if (group == nullptr)
        return;
    group->SetAlpha(0.0f);
    // The group catches pointers from the first frame but becomes interactable only when the fade
    // completes.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    // The tween callbacks hold a weak handle and not the panel, so they do nothing once the group
    // is gone.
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

// Splits the text after every kLinesPerBlock line breaks and stacks one label per piece from the
// top down, summing the measured heights into the content's height. The template's own label is
// reused as the first block; an empty text still gives that one block.
void NoticePanel::LayOutBlocks(const std::string& plain) {
    Engine::Label* first = fields_.contentText.Get();
    if (first == nullptr)
        return;
    // Index 0 is the template's label, which must survive because the next text is laid out from
    // it again.
    for (std::size_t i = 1; i < blocks_.size(); ++i)
        if (Engine::Label* old = blocks_[i].Get())
            Engine::Object::Destroy(old->GetGameObject());
    blocks_.assign(1, first);
    spans_.clear();
    Engine::TextSettings settings = first->Settings();
    // With rich text off, markup in the text appears literally.
    settings.rich_text = false;
    Engine::Transform* parent = first->GetTransform().Parent();
    float top = 0.0f;
    std::size_t start = 0;
    while (true) {
        // The search stops just past the 40th line break, or at npos when fewer remain. A text of
        // 100 lines gives blocks of 40, 40 and 20 lines.
        std::size_t end = start;
        for (std::size_t line = 0; line < kLinesPerBlock && end != std::string::npos; ++line) {
            end = plain.find('\n', end);
            if (end != std::string::npos)
                ++end;
        }
        const std::string_view block =
            std::string_view(plain).substr(start, end == std::string::npos ? std::string::npos : end - start);
        Engine::Label* label = first;
        if (!spans_.empty()) {
            label = &Engine::Label::CreateChild("Notice Text", *parent, {}, {}, settings.font_size);
            label->SetFont(first->GetFont());
            label->SetColor(first->GetColor());
            label->SetRaycastTarget(first->RaycastTarget());
            blocks_.emplace_back(label);
        }
        label->SetSettings(settings);
        auto& rect = static_cast<Engine::RectTransform&>(label->GetTransform());
        // The label spans the content's width and hangs from its top edge, so a negative y places
        // it further down.
        rect.SetAnchorsAndPivot({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        rect.SetAnchoredPosition({0.0f, -top});
        // A block's trailing line break would end it in an empty line.
        label->SetText(block.ends_with('\n') ? block.substr(0, block.size() - 1) : block);
        // The height is read only after the anchors, settings and text are in place, because
        // wrapped text depends on all three.
        const float height = label->PreferredHeight();
        rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
        spans_.push_back({top, height});
        top += height;
        // The second test covers a text that ends exactly on a block's last line break; without it
        // an empty block would follow.
        if (end == std::string::npos || end >= plain.size())
            break;
        start = end;
    }
    if (Engine::RectTransform* content = fields_.scrollContent.Get())
        content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, top);
    ShowVisibleBlocks();
}

void NoticePanel::Update() {
    ShowVisibleBlocks();
}

void NoticePanel::ShowVisibleBlocks() {
    const Engine::RectTransform* viewport = fields_.viewport.Get();
    const Engine::RectTransform* content = fields_.scrollContent.Get();
    if (viewport == nullptr || content == nullptr)
        return;
    // The content's top sits at the viewport's top; scrolling moves it up.
    const float height = viewport->Size().y;
    const float visible_top = content->AnchoredPosition().y;
    for (std::size_t i = 0; i < blocks_.size() && i < spans_.size(); ++i) {
        Engine::Label* label = blocks_[i].Get();
        if (label == nullptr)
            continue;
        // The spans stay valid for inactive labels, so a block can be found again without a new
        // layout. With a viewport 740 high scrolled to 1000, blocks that end at 260 or below and
        // begin at 2480 or above it are active.
        const bool near = spans_[i].top + spans_[i].height >= visible_top - height &&
                          spans_[i].top <= visible_top + 2.0f * height;
        if (label->GetGameObject().ActiveSelf() != near)
            label->GetGameObject().SetActive(near);
    }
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
    // A missing size would divide by zero, so the scale then stays 1. A 1500 x 860 window in a
    // 1200 x 800 parent gives 0.8 and about 0.93, and the smaller one wins.
    if (parent_size.x > 0 && parent_size.y > 0 && window_size.x > 0 && window_size.y > 0)
        scale = std::min({1.0f, parent_size.x / window_size.x, parent_size.y / window_size.y});
    const Engine::Vector3 current = window->LocalScale();
    window->SetLocalScale({scale, scale, current.z});
}

void NoticePanel::OnBackdropPressed() {
    if (closing_)
        return;
    // Set before anything else so that a second press during the fade neither repeats the sound
    // nor restarts the fade.
    closing_ = true;
    UiSelectSound::Play();
    transition_.Kill(false);
    const Engine::WeakHandle<Engine::GameObject> self = &GetGameObject();
    Engine::CanvasGroup* group = fields_.panelCanvasGroup.Get();
    if (group == nullptr) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    // The fading panel lets pointers through to what lies below it.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    const Engine::WeakHandle<Engine::CanvasGroup> weak_group = group;
    // The fade starts from the current alpha, so closing during the fade-in does not jump to full
    // opacity first.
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
    // The fade is killed and the click handler removed here, since that handler would otherwise
    // call into a destroyed panel.
    transition_.Kill(false);
    if (Engine::Button* backdrop = fields_.backdropButton.Get())
        backdrop->OnClick().Remove(backdrop_click_);
}

}  // namespace Lumivane::Prefabs

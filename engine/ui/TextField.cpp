/*
 * Holds the text of a field and mirrors it into a label and a placeholder, with one weak handle
 * shared by all fields naming the focused one. Text set from code and typed text both pass through
 * InsertTextUnchecked, which applies the limit and drops control characters; typed text for number
 * fields is filtered by Accepts first. Show then updates the visuals before Changed raises the
 * event, so handlers find both text and label current.
 */
#include "engine/ui/TextField.h"

#include "engine/core/WeakHandle.h"
#include "engine/text/Utf8.h"

namespace Engine {

namespace {

WeakHandle<TextField>& FocusedField() {
    static WeakHandle<TextField> focused;
    return focused;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    // Utf8::Next advances position past a whole code point, so the loop header only has to count.
    for (std::size_t position = 0; position < text.size(); ++count)
        Utf8::Next(text, position);
    return count;
}

}  // namespace

TextField* TextField::Focused() {
    return FocusedField().Get();
}

void TextField::SetText(std::string_view text) {
    if (text == text_)
        return;
    SetTextWithoutNotify(text);
    Changed();
}

void TextField::SetTextWithoutNotify(std::string_view text) {
    text_.clear();
    InsertTextUnchecked(text);
    Show();
}

void TextField::SetTextLabel(Label* label) {
    text_label_ = label;
    if (label != nullptr && label->Settings().rich_text) {
        TextSettings settings = label->Settings();
        settings.rich_text = false;
        label->SetSettings(settings);
    }
    Show();
}

void TextField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void TextField::SetCharacterLimit(int limit) {
    character_limit_ = limit < 0 ? 0 : limit;
}

void TextField::SetContentType(ContentType content_type) {
    content_type_ = content_type;
    Show();
}

void TextField::SetMaskCharacter(std::string_view mask) {
    if (mask.empty())
        return;
    std::size_t end = 0;
    Utf8::Next(mask, end);
    mask_character_ = mask.substr(0, end);
    Show();
}

void TextField::Focus() {
    if (IsFocused() || !IsInteractable())
        return;
    // The previous field must end its edit while it still holds the focus: Unfocus returns early
    // on a field that is not focused, so its OnEndEdit would be lost if the handle were replaced
    // first.
    if (TextField* previous = Focused())
        previous->Unfocus();
    FocusedField() = this;
}

void TextField::Unfocus() {
    if (!IsFocused())
        return;
    // The focus is released before the event, so a handler that calls Unfocus again does not raise
    // it twice.
    FocusedField().Reset();
    on_end_edit_.Raise(text_);
}

void TextField::InsertText(std::string_view utf8) {
    if (!IsFocused() || utf8.empty())
        return;
    // Insertion only appends, so an unchanged byte count means nothing was accepted and no event
    // is due.
    const std::size_t before = text_.size();
    if (content_type_ == ContentType::IntegerNumber || content_type_ == ContentType::DecimalNumber) {
        for (std::size_t position = 0; position < utf8.size();) {
            const std::size_t start = position;
            // Code points go in one at a time because Accepts judges each against the text so far:
            // "1.2.3" typed into an empty decimal field becomes "1.23", the second point being
            // refused.
            if (Accepts(Utf8::Next(utf8, position)))
                InsertTextUnchecked(utf8.substr(start, position - start));
        }
    } else {
        InsertTextUnchecked(utf8);
    }
    if (text_.size() != before) {
        Show();
        Changed();
    }
}

void TextField::InsertTextUnchecked(std::string_view utf8) {
    std::size_t count = CodePointCount(text_);
    for (std::size_t position = 0; position < utf8.size();) {
        // The limit is tested before each code point, so input that is too long is cut, not
        // refused. Lowering the limit does not shorten text already held.
        if (character_limit_ > 0 && count >= static_cast<std::size_t>(character_limit_))
            break;
        const std::size_t start = position;
        const char32_t code_point = Utf8::Next(utf8, position);
        // A single-line field takes no line breaks or other control characters.
        if (code_point < 0x20 || code_point == 0x7F)
            continue;
        text_.append(utf8.substr(start, position - start));
        ++count;
    }
}

bool TextField::Accepts(char32_t code_point) const {
    if (code_point >= U'0' && code_point <= U'9')
        return true;
    if (code_point == U'-' || code_point == U'+')
        return text_.empty();
    return code_point == U'.' && content_type_ == ContentType::DecimalNumber &&
           text_.find('.') == std::string::npos;
}

void TextField::Backspace() {
    if (!IsFocused() || text_.empty())
        return;
    // Back over continuation bytes to the start of the last code point.
    std::size_t end = text_.size() - 1;
    // Continuation bytes have the top bits 10. For a final "é", stored as C3 A9, the loop steps
    // back from A9 to C3 and both bytes are erased.
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        --end;
    text_.erase(end);
    Show();
    Changed();
}

void TextField::OnPointerClick(PointerEventData& /*event*/) {
    if (IsActiveAndEnabled())
        Focus();
}

void TextField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void TextField::OnDisable() {
    // Disabling a focused field ends its edit, so OnEndEdit still delivers the text.
    Unfocus();
    Selectable::OnDisable();
}

void TextField::Show() {
    if (Label* label = text_label_.Get()) {
        if (content_type_ == ContentType::Password) {
            std::string mask;
            const std::size_t count = CodePointCount(text_);
            mask.reserve(count * mask_character_.size());
            for (std::size_t i = 0; i < count; ++i)
                mask += mask_character_;
            label->SetText(mask);
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* placeholder = placeholder_.Get())
        placeholder->SetEnabled(text_.empty());
}

void TextField::Changed() {
    on_value_changed_.Raise(text_);
}

}  // namespace Engine

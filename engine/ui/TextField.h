#pragma once

// A one-line text input: a click focuses it (one field at a time), the platform then hands the
// focused field typed text, backspaces and the submit key; its label shows the text and the
// placeholder shows while it is empty. OnValueChanged reports every edit, OnEndEdit the text
// when the field loses focus or is submitted. A character limit of 0 means none; the limit
// counts code points, and an edit never splits one. SetTextWithoutNotify changes the text
// silently (for views that load a stored value). The label never reads markup: what was typed is
// shown as typed. A password field's label only ever receives its mask character, one per code
// point; the text itself stays inside the field (there is no selection or copy to take it out).
// A number content type takes typed text only as far as it stays a number being written: an
// integer (ASCII digits after an optional leading sign) or a decimal (also one decimal point);
// text set from code is not checked. Main thread only.

#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class TextField final : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber };

    // The focused field, or null.
    static TextField* Focused();

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    void SetTextLabel(Label* label);
    void SetPlaceholder(Graphic* placeholder);
    int CharacterLimit() const { return character_limit_; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return content_type_; }
    void SetContentType(ContentType content_type);
    // The character (one code point, UTF-8) a password field shows for each of its code points.
    const std::string& MaskCharacter() const { return mask_character_; }
    // Keeps the first code point of mask; an empty mask keeps the current one.
    void SetMaskCharacter(std::string_view mask);

    bool IsFocused() const { return Focused() == this; }
    void Focus();
    // Ends editing and reports OnEndEdit.
    void Unfocus();

    // Input from the platform while focused.
    void InsertText(std::string_view utf8);
    void Backspace();
    void Submit() { Unfocus(); }

    Event<std::string_view>& OnValueChanged() { return on_value_changed_; }
    Event<std::string_view>& OnEndEdit() { return on_end_edit_; }

    void OnPointerClick(PointerEventData& event) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Appends what fits the limit, dropping control characters.
    void InsertTextUnchecked(std::string_view utf8);
    // Whether the content type lets the code point follow the current text.
    bool Accepts(char32_t code_point) const;
    void Show();
    void Changed();

    std::string text_;
    WeakHandle<Label> text_label_;
    WeakHandle<Graphic> placeholder_;
    int character_limit_ = 0;
    ContentType content_type_ = ContentType::Standard;
    std::string mask_character_ = "*";
    Event<std::string_view> on_value_changed_;
    Event<std::string_view> on_end_edit_;
};

}  // namespace Engine

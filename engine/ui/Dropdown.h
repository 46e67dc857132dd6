#pragma once

// A button that shows its selected option and, when clicked, opens a list of every option under
// the canvas root (so it draws above the rest) with a full-screen blocker behind it: tapping an
// option selects it and closes the list, tapping the blocker closes it. Items are rows of the
// item height and the dropdown's width, below the dropdown, each a button with a label in the
// caption's font and size, or in the option's own font when one is set. OnValueChanged reports the new index;
// SetValueWithoutNotify changes it silently. Main thread only.

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class GameObject;

class Dropdown final : public Selectable, public IPointerClickHandler {
  public:
    const std::vector<std::string>& Options() const { return options_; }
    // Keeps the value when it is still an option, else selects the first.
    void SetOptions(std::vector<std::string> options);
    int Value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    Label* Caption() const { return caption_.Get(); }
    void SetCaption(Label* caption);
    void SetItemHeight(float height) { item_height_ = height; }
    // The font of each option's list item by index; a null or missing entry uses the caption's.
    // The fonts belong to the font library and outlive the dropdown.
    void SetOptionFonts(std::vector<Font*> fonts) { option_fonts_ = std::move(fonts); }

    bool IsExpanded() const { return list_.IsAlive(); }
    void Show();
    void Hide();

    Event<int>& OnValueChanged() { return on_value_changed_; }

    void OnPointerClick(PointerEventData& event) override;

  protected:
    void OnDisable() override;

  private:
    void RefreshShownValue();

    std::vector<std::string> options_;
    std::vector<Font*> option_fonts_;
    int value_ = 0;
    float item_height_ = 60.0f;
    WeakHandle<Label> caption_;
    WeakHandle<GameObject> list_;
    WeakHandle<GameObject> blocker_;
    Event<int> on_value_changed_;
};

}  // namespace Engine

#pragma once
// A tutorial instruction text, already localised. Plain data; any thread.
#include <string>

#include "gameplay/tutorial/TutorialItem.h"

namespace Lumivane::Gameplay::Tutorial {

class TutorialMessage : public TutorialItem {
  public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

  private:
    std::string text_;
};

}  // namespace Lumivane::Gameplay::Tutorial

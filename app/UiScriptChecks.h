#pragma once

// The checks of the UI-script steps that look at the game's own services rather than at the
// interface: whether a sound effect is playing, and how a label's text is matched. Main thread
// only.

#include <string>
#include <string_view>

namespace Lumivane::App {

class UiScriptChecks {
  public:
    // Empty when the named sound effect's one-shot source is playing, else the reason.
    static std::string SoundPlaying(std::string_view name);
    // Whether the label text is the expected text, or has it as one of its lines.
    static bool ShowsText(std::string_view label_text, std::string_view expected);
};

}  // namespace Lumivane::App

#pragma once

// The object template "Prefabs_Settings Panel": an overlay canvas with a dimmed backdrop and a
// centred window of four tab toggles and their rows, each row named after its setting so UI
// scripts can reach it ("NoteSpeed Slider", "NoteSpeed Plus", "NoteSpeed Minus", "NoteSpeed
// Field", "Language Dropdown", "NoteFx Toggle", "UserName Field", "UserName Verify",
// "Calibration Button", "Tutorial Button", the tabs "Basic Tab" to "Other Tab" and "Close
// Settings"). Titles and captions are localisation keys "settings.*". Main thread only.

#include "engine/core/GameObject.h"

namespace Lumivane::Prefabs::Settings {

class SettingsPanelTemplate {
  public:
    // Above the scenes' canvases, below the dialogs.
    static constexpr int kSortingOrder = 800;

    static Engine::GameObject& Build();
    static void Register();
};

}  // namespace Lumivane::Prefabs::Settings

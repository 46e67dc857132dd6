#pragma once

// The four tabs of the settings panel. Plain data.

namespace Lumivane::Prefabs::Settings {

enum class SettingsTab { Basic = 0, Audio = 1, Graphic = 2, Other = 3 };

}  // namespace Lumivane::Prefabs::Settings

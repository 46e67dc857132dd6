#pragma once

// One choice of a settings dropdown: the value it stands for (what is stored), the localisation
// key of its caption (the value is shown when the key is empty or has no text) and its own font
// (none: the current language's). The font belongs to the font library. Plain data.

#include <string>

namespace Engine {
class Font;
}

namespace Lumivane::Prefabs::Settings {

struct DropdownOption {
    std::string value;
    std::string i18NKey;
    Engine::Font* font = nullptr;
};

}  // namespace Lumivane::Prefabs::Settings

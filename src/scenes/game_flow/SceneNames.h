#pragma once

// The names of the game's scenes, which are also their locations in the main asset package; every
// scene change names its target with one of these. Constants; any thread.

#include <string_view>

namespace Lumivane::Scenes::GameFlow {

struct SceneNames {
    // NOLINTBEGIN(readability-identifier-naming): the scenes' given names, which every scene change uses.
    static constexpr std::string_view BootScene = "Boot Scene";
    static constexpr std::string_view StartScene = "Start Scene";
    static constexpr std::string_view MainScene = "Main Scene";
    static constexpr std::string_view Gameplay = "Gameplay";
    static constexpr std::string_view ResultScene = "Result Scene";
    static constexpr std::string_view SongSelectScene = "Song Select Scene";
    // NOLINTEND(readability-identifier-naming)
};

}  // namespace Lumivane::Scenes::GameFlow

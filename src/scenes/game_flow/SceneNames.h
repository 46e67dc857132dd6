#pragma once

// The names of the game's scenes, which are also their locations in the main asset package; every
// scene change names its target with one of these. Constants; any thread.

#include <string_view>

namespace Lumivane::Scenes::GameFlow {

struct SceneNames {
    static constexpr std::string_view BootScene = "Boot Scene";
    static constexpr std::string_view StartScene = "Start Scene";
    static constexpr std::string_view MainScene = "Main Scene";
    static constexpr std::string_view Gameplay = "Gameplay";
    static constexpr std::string_view ResultScene = "Result Scene";
    static constexpr std::string_view SongSelectScene = "Song Select Scene";
};

}  // namespace Lumivane::Scenes::GameFlow

#pragma once

// The scene data of the game: one builder function per scene, registered by its location (for
// example "Boot Scene" or "Scenes/Start Scene.scene"). A builder creates the scene's root objects
// and components and sets their fields; SceneManager runs it when a load activates and wakes the
// components only after it returns. The app registers every scene before the first load.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace Engine {

using SceneBuilder = std::function<void(Scene scene)>;

class SceneRegistry {
  public:
    // Registers (or replaces) the builder of the scene at the location.
    static void Register(std::string location, SceneBuilder builder);

    struct Entry {
        std::string location;
        std::string name;
        SceneBuilder builder;
    };
    // Finds a scene by its location, else by its name; null when neither is registered.
    static const Entry* Find(std::string_view location_or_name);
    // The file name of a location without folder and extension: the scene's name.
    static std::string NameOf(std::string_view location);
};

}  // namespace Engine

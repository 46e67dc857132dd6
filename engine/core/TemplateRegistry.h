#pragma once

// The object templates of the game by location. The app registers them at start-up; the asset
// layer and Object::Instantiate look them up. Entries stay at the same address for the run, so a
// found template may be kept. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/ObjectTemplate.h"

namespace Engine {

class TemplateRegistry {
  public:
    // Registers (or replaces the builder of) the template at the location.
    static void Register(std::string location, TemplateBuilder builder);
    // Null when no template is registered there.
    static const ObjectTemplate* Find(std::string_view location);
};

}  // namespace Engine

#pragma once

// The engine's own shaders: unlit colour, texture and transparent, the sprite shader, and
// "Hidden/Internal-Colored" (vertex colour times "_Color", blended, no culling, no depth test or
// write) for debug overlays, and the full-screen passes of camera frames: "Hidden/BlitCopy"
// (copies "_MainTex"), "Hidden/CopyDepth" (writes the depth of "_MainTex" into a depth target) and
// "Hidden/LensDistortion". They are made on the first Shader::Find of one of their names.
// Main thread only.

#include <string_view>

namespace Engine {

class Shader;

class BuiltinShaders {
  public:
    // The built-in shader of that name, made and registered now; null for other names.
    static Shader* Make(std::string_view name);
};

}  // namespace Engine

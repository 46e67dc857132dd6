#pragma once

// One pass of a shader: the tag that render passes select it by, its GLSL sources, the keywords
// it compiles variants for and its fixed-function state. The sources are the bodies of GLSL ES
// 3.0 compatible shaders without a #version line; the device prepends the version and a #define
// per enabled keyword. A plain value type. Any thread.

#include <string>
#include <vector>

#include "engine/render/RenderState.h"

namespace Engine {

struct ShaderPass {
    // Passes without a tag of their own answer to the default tag.
    static constexpr const char* kDefaultTag = "SRPDefaultUnlit";

    std::string tag = kDefaultTag;
    std::string vertex_source;
    std::string fragment_source;
    // Keywords this pass knows; others enabled on a material do not change its program.
    std::vector<std::string> keywords;
    // Symbols always defined for this pass, so one source serves several shaders.
    std::vector<std::string> defines;
    RenderState state;
    // The vertex stage places vertices only through _ObjectToWorld, so renderers drawn with this
    // pass may be merged into one draw of world-space geometry (DrawBatcher).
    bool batchable = false;
};

}  // namespace Engine

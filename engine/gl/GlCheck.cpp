/*
 * Drains GL's pending error flags, logging them with the call site and adding them to a running
 * count.
 */
#include "engine/gl/GlCheck.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace Engine {

bool GlCheck::Report(const char* what, const char* file, int line) {
    bool clean = true;
    // Bounded: a lost context may report the same error for ever.
    for (int i = 0; i < 16; ++i) {
        // One call returns and clears a single flag while several may be pending, hence the loop;
        // after sixteen errors the rest wait for the next check.
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        clean = false;
        ++error_count_;
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04x", error);
        Log::Error(std::string("GL error ") + code + " after " + what + " (" + file + ":" +
                   std::to_string(line) + ")");
    }
    return clean;
}

}  // namespace Engine

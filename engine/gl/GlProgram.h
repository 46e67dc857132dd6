#pragma once

// One compiled variant of a shader pass: the linked program and its active uniforms with the
// property ids they read, samplers already bound to texture units in declaration order. The
// GLSL is the pass's source behind "#version 330 core" and a #define per enabled keyword and per
// pass define; the sources stay inside what GLSL ES 3.00 also accepts. Main thread only.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gl/GlResourceOwner.h"

namespace Engine {

struct ShaderPass;

class GlProgram : public GlResourceOwner {
  public:
    struct Uniform {
        int id;
        GLint location;
        GLenum type;
        // Texture unit of a sampler, else -1.
        int unit;
    };

    // Compiles and links; on failure the program is invalid and error holds the GL log.
    GlProgram(const ShaderPass& pass, std::uint32_t variant_mask, GlContextWatch context);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return program_ != 0; }
    GLuint Name() const { return program_; }
    const std::vector<Uniform>& Uniforms() const { return uniforms_; }
    const std::string& Error() const { return error_; }

  private:
    GLuint program_ = 0;
    std::vector<Uniform> uniforms_;
    std::string error_;
};

}  // namespace Engine

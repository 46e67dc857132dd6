/*
 * Builds one program in the constructor: the header is put before both stage sources, the stages
 * are compiled and linked, and the active uniforms are then listed with their locations and
 * sampler units. A failure at any stage leaves program_ at 0 and the log in error_. Success leaves
 * the new program as the current one.
 */
#include "engine/gl/GlProgram.h"

#include "engine/gl/GlCheck.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPass.h"
#include "engine/render/VertexAttributeDescriptor.h"

namespace Engine {
namespace {

// Bit k of the mask turns on keywords[k], so mask 5 defines keywords 0 and 2. Pass defines are
// added whatever the mask. GLSL wants #version before anything else, so the pass sources must not
// bring their own.
std::string Header(const ShaderPass& pass, std::uint32_t variant_mask) {
    std::string header = "#version 330 core\n";
    // The mask has 32 bits, and shifting further would be undefined.
    for (std::size_t k = 0; k < pass.keywords.size() && k < 32; ++k)
        if ((variant_mask & (1u << k)) != 0)
            header += "#define " + pass.keywords[k] + "\n";
    for (const std::string& define : pass.defines)
        header += "#define " + define + "\n";
    return header;
}

// Returns 0 on failure and appends to error, so when both stages fail both logs are kept.
GLuint Compile(GLenum stage, const std::string& header, const std::string& body, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* sources[] = {header.c_str(), body.c_str()};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error += std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const ShaderPass& pass, std::uint32_t variant_mask, GlContextWatch context)
    : GlResourceOwner(std::move(context)) {
    const std::string header = Header(pass, variant_mask);
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header, pass.vertex_source, error_);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, header, pass.fragment_source, error_);
    if (vertex == 0 || fragment == 0) {
        // One of the two may have compiled; glDeleteShader ignores the 0 of the other.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Fixed locations let one vertex array serve different programs. They take effect only at link
    // time, so this must come before glLinkProgram.
    for (int attribute = 0; attribute < kVertexAttributeCount; ++attribute)
        glBindAttribLocation(program, static_cast<GLuint>(attribute), kVertexAttributeNames[attribute]);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(program);
        return;
    }
    program_ = program;
    // glUniform1i below writes to the current program.
    glUseProgram(program_);
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    int next_unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        std::string property(name);
        // GL reports an array under its first element, so "weights[0]" is stored under the id of
        // "weights".
        if (const std::size_t bracket = property.find('['); bracket != std::string::npos)
            property.resize(bracket);
        const GLint location = glGetUniformLocation(program_, name);
        // Members of uniform blocks have no location and cannot be set one by one.
        if (location < 0)
            continue;
        int unit = -1;
        if (type == GL_SAMPLER_2D) {
            unit = next_unit++;
            glUniform1i(location, unit);
        }
        uniforms_.push_back({Shader::PropertyToID(property), location, type, unit});
    }
    LUMIVANE_GL_CHECK("program link");
}

GlProgram::~GlProgram() {
    if (program_ != 0 && ContextAlive())
        glDeleteProgram(program_);
}

}  // namespace Engine

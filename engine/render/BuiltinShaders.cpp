#include "engine/render/BuiltinShaders.h"

#include "engine/render/Shader.h"

namespace Engine {
namespace {

// One unlit program serves every built-in shader; keywords and defines pick its inputs.
constexpr const char* kUnlitVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec4 a_texcoord0;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _MainTex_ST;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_texcoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
)";

constexpr const char* kUnlitFragment = R"(
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
    vec4 color = _Color;
#ifdef VERTEX_COLOR
    color *= v_color;
#endif
#ifdef TEXTURED
    color *= texture(_MainTex, v_uv);
#endif
    o_color = color;
}
)";

// A triangle that covers the target, made from gl_VertexID, for the full-screen passes.
constexpr const char* kFullScreenVertex = R"(
out vec2 v_uv;
void main() {
    v_uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kCopyFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv);
}
)";

// Depth textures cannot be colour targets in OpenGL ES 3.0, so a depth copy is drawn through the
// depth attachment of its destination.
constexpr const char* kCopyDepthFragment = R"(
precision highp float;
in vec2 v_uv;
uniform highp sampler2D _MainTex;
void main() {
    gl_FragDepth = texture(_MainTex, v_uv).r;
}
)";

// Moves each lookup along its offset from the centre by intensity times its squared distance, as
// a lens bends the picture: below 0 the edges' lookups come in and the outer picture swells, above
// 0 they go out and it shrinks. Lookups past the source repeat its edge pixels.
constexpr const char* kLensDistortionFragment = R"(
precision highp float;
in vec2 v_uv;
uniform sampler2D _MainTex;
// (intensity, x multiplier, y multiplier, 1 / scale)
uniform vec4 _LensDistortionParams;
uniform vec4 _LensDistortionCenter;
out vec4 o_color;
void main() {
    vec2 offset = (v_uv - _LensDistortionCenter.xy) * _LensDistortionParams.w;
    vec2 bent = offset * _LensDistortionParams.yz;
    float k = _LensDistortionParams.x * dot(bent, bent);
    vec2 uv = _LensDistortionCenter.xy + offset * (1.0 + k * _LensDistortionParams.yz);
    o_color = texture(_MainTex, uv);
}
)";

ShaderPass FullScreenPass(const char* fragment, bool depth_only) {
    ShaderPass pass;
    pass.vertex_source = kFullScreenVertex;
    pass.fragment_source = fragment;
    pass.state.cull = CullMode::Off;
    pass.state.depth_test = CompareFunction::Always;
    pass.state.depth_write = depth_only;
    pass.state.color_write = !depth_only;
    return pass;
}

ShaderPass UnlitPass(RenderState state, std::vector<std::string> defines) {
    ShaderPass pass;
    pass.vertex_source = kUnlitVertex;
    pass.fragment_source = kUnlitFragment;
    pass.keywords = {"VERTEX_COLOR", "TEXTURED"};
    pass.defines = std::move(defines);
    pass.state = state;
    return pass;
}

std::vector<ShaderPropertyDefault> UnlitDefaults() {
    return {{"_Color", {1.0f, 1.0f, 1.0f, 1.0f}}, {"_MainTex_ST", {1.0f, 1.0f, 0.0f, 0.0f}}};
}

}  // namespace

Shader* BuiltinShaders::Make(std::string_view name) {
    RenderState opaque;
    opaque.cull = CullMode::Off;
    if (name == "Unlit/Color")
        return &Shader::Create(name, {UnlitPass(opaque, {})}, Shader::kGeometryQueue, UnlitDefaults());
    if (name == "Unlit/Texture")
        return &Shader::Create(name, {UnlitPass(opaque, {"TEXTURED"})}, Shader::kGeometryQueue,
                               UnlitDefaults());
    if (name == "Unlit/Transparent")
        return &Shader::Create(name, {UnlitPass(RenderState::AlphaBlended(), {"TEXTURED"})},
                               Shader::kTransparentQueue, UnlitDefaults());
    if (name == "Hidden/Internal-Colored") {
        RenderState overlay = RenderState::AlphaBlended();
        overlay.depth_test = CompareFunction::Always;
        // Materials of this shader carry "_Cull", "_ZWrite" and "_ZTest" for callers that set
        // them; the pass is fixed to their off values.
        std::vector<ShaderPropertyDefault> defaults = UnlitDefaults();
        defaults.push_back({"_Cull", {0, 0, 0, 0}});
        defaults.push_back({"_ZWrite", {0, 0, 0, 0}});
        defaults.push_back({"_ZTest", {0, 0, 0, 0}});
        return &Shader::Create(name, {UnlitPass(overlay, {"VERTEX_COLOR"})}, Shader::kTransparentQueue,
                               std::move(defaults));
    }
    if (name == "Hidden/BlitCopy")
        return &Shader::Create(name, {FullScreenPass(kCopyFragment, false)}, Shader::kGeometryQueue);
    if (name == "Hidden/CopyDepth")
        return &Shader::Create(name, {FullScreenPass(kCopyDepthFragment, true)}, Shader::kGeometryQueue);
    if (name == "Hidden/LensDistortion")
        return &Shader::Create(name, {FullScreenPass(kLensDistortionFragment, false)},
                               Shader::kGeometryQueue);
    if (name == "Sprites/Default")
        return &Shader::Create(name, {UnlitPass(RenderState::AlphaBlended(), {"TEXTURED", "VERTEX_COLOR"})},
                               Shader::kTransparentQueue, UnlitDefaults());
    return nullptr;
}

}  // namespace Engine

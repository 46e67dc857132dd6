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

ShaderPass UnlitPass(RenderState state, std::vector<std::string> defines) {
    ShaderPass pass;
    pass.vertex_source = kUnlitVertex;
    pass.fragment_source = kUnlitFragment;
    pass.keywords = {"VERTEX_COLOR", "TEXTURED"};
    pass.defines = std::move(defines);
    pass.state = state;
    pass.batchable = true;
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
    if (name == "Sprites/Default")
        return &Shader::Create(name, {UnlitPass(RenderState::AlphaBlended(), {"TEXTURED", "VERTEX_COLOR"})},
                               Shader::kTransparentQueue, UnlitDefaults());
    return nullptr;
}

}  // namespace Engine

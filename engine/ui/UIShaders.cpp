/*
 * Assembles the GLSL sources for canvas drawing into shader passes and registers each under a
 * fixed name. Both shaders use the same vertex stage, which forwards the clip box and softness of
 * each vertex, so one draw can hold graphics with different masks. Each fragment body computes a
 * straight-alpha colour and finishes by scaling its alpha with the shared mask function. Pass
 * joins the pieces and sets the blend and depth state; the two accessors look a shader up by name
 * and build it only when the lookup finds none.
 */
#include "engine/ui/UIShaders.h"

#include "engine/render/Shader.h"
#include "engine/text/FontFace.h"

namespace Engine {

namespace {

// Positions are screen pixels; _ObjectToWorld carries the canvas's screen-to-clip matrix.
constexpr const char* kVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec4 a_texcoord0;
in vec4 a_texcoord1;
in vec4 a_texcoord2;
uniform mat4 _ObjectToWorld;
out vec4 v_color;
out vec2 v_uv;
out vec2 v_screen;
out vec4 v_clip;
out vec2 v_softness;
void main() {
    v_color = a_color;
    v_uv = a_texcoord0.xy;
    v_screen = a_position.xy;
    v_clip = a_texcoord1;
    v_softness = a_texcoord2.xy;
    gl_Position = _ObjectToWorld * vec4(a_position, 1.0);
}
)";

// Shared by both fragment shaders: their inputs and the soft rectangular mask.
constexpr const char* kFragmentCommon = R"(
in vec4 v_color;
in vec2 v_uv;
in vec2 v_screen;
in vec4 v_clip;
in vec2 v_softness;
uniform sampler2D _MainTex;
out vec4 o_color;
float ClipFactor(vec2 p, vec4 clip, vec2 softness) {
    vec2 soft = max(softness, vec2(1e-4));
    vec2 inside = clamp((p - clip.xy) / soft, 0.0, 1.0) * clamp((clip.zw - p) / soft, 0.0, 1.0);
    return inside.x * inside.y;
}
)";

// The mask scales alpha alone, since blending multiplies the colour by alpha later. With softness
// 10 and a left edge at 100, a pixel at x = 105 keeps half its alpha, and one at 100 or further
// left keeps none. The horizontal and vertical factors multiply, so a corner pixel halfway in on
// both axes keeps a quarter. Softness 0 is raised to 1e-4, which avoids a division by zero and
// gives a hard edge.
constexpr const char* kDefaultFragment = R"(
void main() {
    vec4 color = v_color * texture(_MainTex, v_uv);
    color.a *= ClipFactor(v_screen, v_clip, v_softness);
    o_color = color;
}
)";

// The atlas stores the distance in its alpha: 0.5 on the outline, 1 a spread inside. uv is in
// atlas pixels. Effects are layered back to front: underlay, glow, outline, face.
constexpr const char* kDistanceFieldFragment = R"(
uniform float _Spread;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
uniform vec4 _GlowColor;
uniform float _GlowOffset;
uniform float _GlowInner;
uniform float _GlowOuter;
uniform float _GlowPower;
uniform vec4 _UnderlayColor;
uniform float _UnderlayOffsetX;
uniform float _UnderlayOffsetY;
uniform float _UnderlayDilate;
uniform float _UnderlaySoftness;

// Signed distance in units of the spread: 0 on the outline, 1 a spread inside.
float Distance(vec2 atlas_pixel) {
    vec2 size = vec2(textureSize(_MainTex, 0));
    return (texture(_MainTex, atlas_pixel / size).a - 0.5) * 2.0;
}

vec4 Over(vec4 top, vec4 bottom) {
    float a = top.a + bottom.a * (1.0 - top.a);
    vec3 rgb = a > 0.0 ? (top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / a : vec3(0.0);
    return vec4(rgb, a);
}

void main() {
    float d = Distance(v_uv);
    // Half a screen pixel of the field, for antialiased edges at any scale.
    float aa = max(fwidth(d), 1e-4) * 0.75;
    vec4 color = vec4(v_color.rgb, 0.0);
#ifdef UNDERLAY_ON
    vec2 offset = vec2(-_UnderlayOffsetX, _UnderlayOffsetY) * _Spread;
    float du = Distance(v_uv + offset) + _UnderlayDilate;
    float soft = max(_UnderlaySoftness, aa);
    color = vec4(_UnderlayColor.rgb, _UnderlayColor.a * smoothstep(-soft, soft, du));
#endif
#ifdef GLOW_ON
    float t = d - _GlowOffset;
    float glow = t >= 0.0 ? 1.0 - clamp(t / max(_GlowInner, 1e-4), 0.0, 1.0)
                          : 1.0 - clamp(-t / max(_GlowOuter, 1e-4), 0.0, 1.0);
    glow = pow(glow, 1.0 + (1.0 - clamp(_GlowPower, 0.0, 1.0)) * 3.0);
    color = Over(vec4(_GlowColor.rgb, _GlowColor.a * glow), color);
#endif
    float face_edge = 0.0;
#ifdef OUTLINE_ON
    float width = clamp(_OutlineWidth, 0.0, 1.0);
    float outline = smoothstep(-width - aa, -width + aa, d);
    color = Over(vec4(_OutlineColor.rgb, _OutlineColor.a * outline), color);
#endif
    float face = smoothstep(face_edge - aa, face_edge + aa, d);
    color = Over(vec4(v_color.rgb, v_color.a * face), color);
    color.a *= ClipFactor(v_screen, v_clip, v_softness);
    o_color = color;
}
)";

// The order of the joined text matters: GLSL ES has no default float precision in fragment
// shaders, and the common part must declare the inputs, the sampler and ClipFactor before the body
// uses them. The keywords must match the names in the body's #ifdef lines.
ShaderPass Pass(const char* fragment, std::vector<std::string> keywords) {
    ShaderPass pass;
    pass.vertex_source = kVertex;
    pass.fragment_source = std::string("precision highp float;\n") + kFragmentCommon + fragment;
    pass.keywords = std::move(keywords);
    pass.state = RenderState::AlphaBlended();
    // Depth never rejects a canvas pixel, so what lies on top is decided by draw order alone.
    pass.state.depth_test = CompareFunction::Always;
    return pass;
}

}  // namespace

Shader& UIShaders::Default() {
    if (Shader* shader = Shader::Find("UI/Default"))
        return *shader;
    return Shader::Create("UI/Default", {Pass(kDefaultFragment, {})}, Shader::kTransparentQueue);
}

// An atlas alpha of 0.75 becomes a distance of 0.5. An outline width of 0.25 puts the outline's
// outer edge at distance -0.25, which is alpha 0.375, while the face still starts at 0 and is
// layered over it.
Shader& UIShaders::DistanceField() {
    if (Shader* shader = Shader::Find("UI/Distance Field"))
        return *shader;
    // Underlay offsets are given in spreads and multiplied by this value to reach atlas pixels:
    // with a spread of 8, an offset of 0.5 samples 4 pixels away. It therefore has to be the
    // spread the font atlas was built with.
    const float spread = static_cast<float>(FontFace::kSpread);
    // With these defaults a keyword can be on and change little: the glow colour has zero alpha,
    // and an outline of width 0 ends where the face does. A glow power of 0.75 gives the falloff
    // exponent 1 + 0.25 * 3 = 1.75.
    return Shader::Create("UI/Distance Field",
                          {Pass(kDistanceFieldFragment, {"GLOW_ON", "OUTLINE_ON", "UNDERLAY_ON"})},
                          Shader::kTransparentQueue,
                          {{"_Spread", {spread, 0, 0, 0}},
                           {"_GlowColor", {0, 0, 0, 0}},
                           {"_GlowOffset", {0, 0, 0, 0}},
                           {"_GlowInner", {0.05f, 0, 0, 0}},
                           {"_GlowOuter", {0.05f, 0, 0, 0}},
                           {"_GlowPower", {0.75f, 0, 0, 0}},
                           {"_OutlineColor", {0, 0, 0, 1}},
                           {"_OutlineWidth", {0, 0, 0, 0}},
                           {"_UnderlayColor", {0, 0, 0, 0.5f}},
                           {"_UnderlayOffsetX", {0, 0, 0, 0}},
                           {"_UnderlayOffsetY", {0, 0, 0, 0}},
                           {"_UnderlayDilate", {0, 0, 0, 0}},
                           {"_UnderlaySoftness", {0, 0, 0, 0}}});
}

}  // namespace Engine

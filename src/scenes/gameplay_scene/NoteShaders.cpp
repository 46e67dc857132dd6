/*
 * Holds the GLSL of the note layers as string constants and turns it into registered shaders. Each
 * public function gathers its passes and hands them to Make, which looks the name up first, so
 * repeated calls return the shader already registered. One vertex and fragment pair often serves
 * several passes, with the defines of a pass choosing the branch; a change to a shared source
 * therefore reaches every pass built from it, and the varyings of a pair have to agree.
 */
#include "scenes/gameplay_scene/NoteShaders.h"

#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

// Far notes may lean against a sideways camera offset; the tap material decides how much.
constexpr const char* kNoteFunctions = R"(
uniform vec3 _WorldSpaceCameraPos;
uniform float _CloseEndZ;
uniform float _FarEndZ;
uniform float _CounterParallaxStrength;
uniform float _DisableCounterParallax;
vec3 CounterParallax(vec3 world) {
    float strength = _CounterParallaxStrength * (1.0 - step(0.5, _DisableCounterParallax));
    world.x -= _WorldSpaceCameraPos.x * strength * clamp(world.z / 100.0, 0.0, 1.0);
    return world;
}
float DepthFade(float z) {
    return clamp((z - _CloseEndZ) / 5.0, 0.0, 1.0) * clamp((_FarEndZ - z) / 10.0, 0.0, 1.0);
}
)";

// Compiles only with kNoteFunctions placed before it. With _CloseEndZ at -15 and _FarEndZ at 90
// the fade is full from z = -10 to 80 and down to a half at 85. Under SLIDE_TINT the colour is
// unpacked from the renderer's value: 0xFF0000FF gives opaque red, while 0 is taken as white, so
// transparent black cannot be expressed.
constexpr const char* kNoteVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec4 a_texcoord0;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
#ifdef SLIDE_TINT
uniform uint _RendererUserValue;
#endif
out vec4 v_color;
out vec2 v_uv;
out float v_fade;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    world.xyz = CounterParallax(world.xyz);
#ifdef SLIDE_TINT
    uint value = _RendererUserValue;
    v_color = value == 0u ? vec4(1.0)
                           : vec4(float(value & 255u), float((value >> 8) & 255u),
                                  float((value >> 16) & 255u), float(value >> 24)) / 255.0;
#else
    v_color = a_color;
#endif
    v_uv = a_texcoord0.xy;
    v_fade = DepthFade(world.z);
    gl_Position = _MatrixVP * world;
}
)";

// DEPTH_ONLY tests the alpha after the depth fade, so a fading note stops writing depth: sprite
// alpha 0.9 at half fade gives 0.45 and is discarded. Without the discard, the clear corners of
// the quad would write depth as well.
constexpr const char* kNoteFragment = R"(
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
in float v_fade;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    vec4 color = texture(_MainTex, v_uv) * v_color * _Color;
    color.a *= v_fade;
#ifdef DEPTH_ONLY
    if (color.a < 0.5)
        discard;
#endif
    o_color = color;
}
)";

// The height above the shadow plane is measured before the SHADOW branch flattens the vertex;
// taken afterwards it would be a constant 0.002, and a raised track would look like one on the
// floor. The 0.002 keeps the shadow out of the exact plane of the floor.
constexpr const char* kTrackVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec4 a_texcoord0;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform float _ShadowPlaneY;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_world;
out float v_cut;
out float v_height;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_color = a_color;
    v_uv = a_texcoord0.xy;
    // Tracks that hold notes end at the judgement line, the others pass it.
    v_cut = a_texcoord0.z > 0.5 ? -0.5 : -15.0;
    v_height = world.y - _ShadowPlaneY;
#ifdef SHADOW
    world.y = _ShadowPlaneY + 0.002;
#endif
    gl_Position = _MatrixVP * world;
}
)";

// The near cut is a ramp of 0.25 units, so a cut at -0.5 goes from clear at z = -0.75 to full at
// -0.5; the far end fades from z = 80 to 90. In the shadow the vertex alpha enters twice, through
// alpha and directly: an opaque texel with vertex alpha 0.5, raised by 0.25 and away from both
// ends, gets 0.35 * 0.5 * 0.5 * 0.5, about 0.044.
constexpr const char* kTrackFragment = R"(
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_world;
in float v_cut;
in float v_height;
uniform sampler2D _MainTex;
uniform vec4 _ShadowBounds;
out vec4 o_color;
void main() {
    vec4 color = texture(_MainTex, v_uv) * v_color;
    float z = v_world.z;
    float alpha = color.a * smoothstep(v_cut - 0.25, v_cut, z) * clamp((90.0 - z) / 10.0, 0.0, 1.0);
#ifdef SHADOW
    float inside = step(_ShadowBounds.x, v_world.x) * step(v_world.x, _ShadowBounds.y) *
                   step(_ShadowBounds.z, z) * step(z, _ShadowBounds.w);
    // A track lying on the floor casts no visible shadow; a raised one casts a soft dark copy.
    o_color = vec4(0.0, 0.0, 0.0, 0.35 * v_color.a * alpha * inside * clamp(v_height / 0.5, 0.0, 1.0));
#else
    o_color = vec4(color.rgb, alpha);
#endif
}
)";

// Passes the vertex data through and adds the world z for the fades. For bodies, the fragment
// shader reads coordinate 0 as position across (x), hold flag (z) and width (w), and coordinate 2
// as a UV origin plus the UV step across; coordinate 3 is the centre line's UV.
constexpr const char* kLongNoteVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec4 a_texcoord0;
in vec4 a_texcoord1;
in vec4 a_texcoord2;
in vec2 a_texcoord3;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
out vec4 v_color;
out vec4 v_t0;
out vec4 v_t1;
out vec4 v_t2;
out vec2 v_t3;
out float v_z;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_position, 1.0);
    v_color = a_color;
    v_t0 = a_texcoord0;
    v_t1 = a_texcoord1;
    v_t2 = a_texcoord2;
    v_t3 = a_texcoord3;
    v_z = world.z;
    gl_Position = _MatrixVP * world;
}
)";

// Vertex kinds by texture coordinate 1's w: 0 hook body, 0.25 slide body, 1 and 1.25 their
// sides, 2 a hook node sprite (atlas UV in coordinate 0).
constexpr const char* kLongNoteFragment = R"(
precision mediump float;
in vec4 v_color;
in vec4 v_t0;
in vec4 v_t1;
in vec4 v_t2;
in vec2 v_t3;
in float v_z;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _FadeRangeZ;
uniform vec4 _CutFadeRangeZ;
out vec4 o_color;
float Fade(vec4 range, float z) {
    return smoothstep(range.x, range.y, z) * (1.0 - smoothstep(range.z, range.w, z));
}
// Across the body from -0.5 to 0.5; the quad may be wider than the body for its centre line.
float Across() {
    return v_t0.x / max(v_t0.w, 0.0001);
}
void main() {
    float kind = v_t1.w;
#if defined(SIDE)
    // Sides carry no hold flag; they end at the judgement line like held bodies.
    vec4 color = texture(_MainTex, v_t2.xy + v_t2.zw * v_t0.x) * v_color;
    o_color = vec4(color.rgb * 0.55, color.a * 0.9 * Fade(_CutFadeRangeZ, v_z)) * _Color;
#elif defined(LINE)
    vec4 color = texture(_MainTex, v_t3);
    // Clipped from body triangles, so the hold flag is the body's.
    float alpha = color.a * clamp(v_color.a * 1.6, 0.0, 1.0) * Fade(v_t0.z > 0.5 ? _CutFadeRangeZ : _FadeRangeZ, v_z);
    o_color = vec4(color.rgb * v_color.rgb, alpha) * _Color;
#elif defined(SCREEN)
    float x = Across();
    if (kind > 1.5 || v_t0.z < 0.5 || abs(x) > 0.5)
        discard;
    float glow = 1.0 - abs(x) * 2.0;
    o_color = vec4(_Color.rgb, 0.3 * glow * Fade(_CutFadeRangeZ, v_z));
#else
    vec4 color;
    if (kind > 1.5) {
        color = texture(_MainTex, v_t0.xy) * v_color;
        color.a *= Fade(_FadeRangeZ, v_z);
    } else {
        float x = Across();
        if (abs(x) > 0.5)
            discard;
        color = texture(_MainTex, v_t2.xy + v_t2.zw * x) * v_color;
        bool held = v_t0.z > 0.5;
        if (held)
            color.rgb = mix(color.rgb, vec3(1.0), 0.35);
        color.a *= Fade(held ? _CutFadeRangeZ : _FadeRangeZ, v_z);
    }
    o_color = color * _Color;
#endif
}
)";

// Each vertex knows the other end of its line, so the quad is widened across the line on screen.
constexpr const char* kLineVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec4 a_texcoord0;
in vec2 a_texcoord1;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _ScreenParams;
uniform float _LineWidth;
uniform float _LineAlpha;
uniform float _ReferenceScreenHeight;
out vec4 v_color;
out float v_side;
out float v_half_width;
void main() {
    vec4 here = _ObjectToWorld * vec4(a_position, 1.0);
    vec4 there = _ObjectToWorld * vec4(a_texcoord0.xyz, 1.0);
    here.xyz = CounterParallax(here.xyz);
    there.xyz = CounterParallax(there.xyz);
    vec4 clip_here = _MatrixVP * here;
    vec4 clip_there = _MatrixVP * there;
    vec2 half_screen = _ScreenParams.xy * 0.5;
    vec2 screen_here = clip_here.xy / max(clip_here.w, 0.0001) * half_screen;
    vec2 screen_there = clip_there.xy / max(clip_there.w, 0.0001) * half_screen;
    // Both ends agree on the direction from the first point to the second.
    vec2 direction = (screen_there - screen_here) * a_texcoord1.x;
    float length_px = length(direction);
    direction = length_px > 0.0001 ? direction / length_px : vec2(1.0, 0.0);
    vec2 normal = vec2(-direction.y, direction.x);
    float half_width = max(_LineWidth * 0.5 * _ScreenParams.y / _ReferenceScreenHeight, 0.5) + 0.5;
    clip_here.xy += normal * a_texcoord0.w * half_width / half_screen * clip_here.w;
    gl_Position = clip_here;
    v_color = vec4(a_color.rgb, a_color.a * _LineAlpha);
    v_side = a_texcoord0.w;
    v_half_width = half_width;
}
)";

// Takes v_side as -1 to 1 across the quad, so (1 - |v_side|) * v_half_width is the distance in
// pixels to its border. The vertex shader has already widened the quad by half a pixel for this
// ramp. With a half width of 1, alpha is full up to |v_side| = 0.5 and drops to a half at the
// border.
constexpr const char* kLineFragment = R"(
precision mediump float;
in vec4 v_color;
in float v_side;
in float v_half_width;
out vec4 o_color;
void main() {
    // One pixel of soft edge on each side.
    float edge = clamp((1.0 - abs(v_side)) * v_half_width + 0.5, 0.0, 1.0);
    o_color = vec4(v_color.rgb, v_color.a * edge);
}
)";

constexpr const char* kSpriteVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec4 a_texcoord0;
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_texcoord0.xy;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
)";

constexpr const char* kSpriteFragment = R"(
precision mediump float;
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv) * v_color * _Color;
}
)";

Engine::ShaderPass Pass(std::string tag,
                        std::string vertex,
                        const char* fragment,
                        Engine::RenderState state,
                        std::vector<std::string> defines = {}) {
    Engine::ShaderPass pass;
    pass.tag = std::move(tag);
    pass.vertex_source = std::move(vertex);
    pass.fragment_source = fragment;
    pass.defines = std::move(defines);
    pass.state = state;
    return pass;
}

Engine::ShaderPass Batchable(Engine::ShaderPass pass) {
    pass.batchable = true;
    return pass;
}

Engine::RenderState Blended() {
    Engine::RenderState state = Engine::RenderState::AlphaBlended();
    state.depth_test = Engine::CompareFunction::LessEqual;
    return state;
}

// The destination colour is kept in full and the source is added to it, so this can only brighten.
// The alpha factors, zero and one, leave the target's alpha as it was.
Engine::RenderState Additive() {
    Engine::RenderState state = Blended();
    state.dst_color = Engine::BlendFactor::One;
    state.src_alpha = Engine::BlendFactor::Zero;
    state.dst_alpha = Engine::BlendFactor::One;
    return state;
}

// Starts from the default state and not from Blended, as no colour is written. Culling is off so
// that a flat note leaves its depth whichever way its face is turned.
Engine::RenderState DepthOnly() {
    Engine::RenderState state;
    state.color_write = false;
    state.depth_write = true;
    state.cull = Engine::CullMode::Off;
    return state;
}

std::vector<Engine::ShaderPropertyDefault> NoteDefaults() {
    return {{"_Color", {1.0f, 1.0f, 1.0f, 1.0f}},
            {"_CloseEndZ", {-15.0f, 0.0f, 0.0f, 0.0f}},
            {"_FarEndZ", {90.0f, 0.0f, 0.0f, 0.0f}},
            {"_CounterParallaxStrength", {0.0f, 0.0f, 0.0f, 0.0f}},
            {"_DisableCounterParallax", {0.0f, 0.0f, 0.0f, 0.0f}}};
}

// The name is the key. When a shader of that name is already registered, it is returned and the
// passes and defaults just built are dropped, so two definitions under one name would silently
// yield whichever was made first.
Engine::Shader& Make(const char* name,
                     std::vector<Engine::ShaderPass> passes,
                     std::vector<Engine::ShaderPropertyDefault> defaults) {
    if (Engine::Shader* shader = Engine::Shader::Find(name))
        return *shader;
    return Engine::Shader::Create(name, std::move(passes), Engine::Shader::kTransparentQueue,
                                  std::move(defaults));
}

Engine::Shader& ShortNoteShader(const char* name, std::vector<std::string> defines) {
    const std::string vertex = std::string(kNoteFunctions) + kNoteVertex;
    // Copied before defines is moved into the first pass. The depth pass needs the same defines,
    // because with SLIDE_TINT the tint's alpha takes part in its discard test.
    std::vector<std::string> depth_defines = defines;
    depth_defines.emplace_back("DEPTH_ONLY");
    return Make(
        name,
        {Batchable(Pass("ShortNote", vertex, kNoteFragment, Blended(), std::move(defines))),
         Batchable(Pass("ShortNoteDepth", vertex, kNoteFragment, DepthOnly(), std::move(depth_defines)))},
        NoteDefaults());
}

}  // namespace

Engine::Shader& NoteShaders::Note() {
    return ShortNoteShader("Lumivane/Note", {});
}

Engine::Shader& NoteShaders::SlideNode() {
    return ShortNoteShader("Lumivane/Slide Node", {"SLIDE_TINT"});
}

// Both passes share their sources, and SHADOW alone separates them. The shadow is listed first so
// that the body is blended over it and not darkened by its own copy.
Engine::Shader& NoteShaders::Track() {
    return Make(
        "Lumivane/Track",
        {Pass("TrackShadow", kTrackVertex, kTrackFragment, Blended(), {"SHADOW"}),
         Pass("TrackBody", kTrackVertex, kTrackFragment, Blended())},
        {{"_ShadowBounds", {-14.0f, 14.0f, -15.0f, 95.0f}}, {"_ShadowPlaneY", {0.0f, 0.0f, 0.0f, 0.0f}}});
}

Engine::Shader& NoteShaders::JudgeLine() {
    return Make("Lumivane/Judge Line",
                {Batchable(Pass("TrackJudgeLine", kSpriteVertex, kSpriteFragment, Blended()))},
                {{"_Color", {1.0f, 1.0f, 1.0f, 1.0f}}});
}

// One source pair serves all four passes; the pass without a define gets the fragment shader's
// last branch. The glow and the centre line are listed after the bodies they are blended onto.
Engine::Shader& NoteShaders::LongNote() {
    // smoothstep is undefined when its two edges are equal, so the cut range rises over a
    // hundredth of a unit, from -0.01 to 0, and not at a single value. At z = -5 a free body is
    // still full under _FadeRangeZ while a held one is already gone; at z = 85 both are at half
    // strength.
    return Make("Lumivane/Long Note",
                {Pass("LongNoteSide", kLongNoteVertex, kLongNoteFragment, Blended(), {"SIDE"}),
                 Pass("NoteAlpha", kLongNoteVertex, kLongNoteFragment, Blended()),
                 Pass("NoteScreen", kLongNoteVertex, kLongNoteFragment, Additive(), {"SCREEN"}),
                 Pass("LongNoteLine", kLongNoteVertex, kLongNoteFragment, Blended(), {"LINE"})},
                {{"_Color", {1.0f, 1.0f, 1.0f, 1.0f}},
                 {"_DisableCounterParallax", {1.0f, 0.0f, 0.0f, 0.0f}},
                 {"_FadeRangeZ", {-15.0f, -14.0f, 80.0f, 90.0f}},
                 {"_CutFadeRangeZ", {-0.01f, 0.0f, 80.0f, 90.0f}},
                 {"_NodeCounterParallaxStrength", {0.0f, 0.0f, 0.0f, 0.0f}}});
}

Engine::Shader& NoteShaders::Line() {
    // GLSL needs a function declared before its use, so the shared functions go in front. The line
    // source calls CounterParallax but not DepthFade, so its alpha does not change with z.
    const std::string vertex = std::string(kNoteFunctions) + kLineVertex;
    std::vector<Engine::ShaderPropertyDefault> defaults = NoteDefaults();
    defaults.push_back({"_LineWidth", {1.0f, 0.0f, 0.0f, 0.0f}});
    defaults.push_back({"_LineAlpha", {1.0f, 0.0f, 0.0f, 0.0f}});
    // The vertex shader divides by this, so it must not be 0. For a width of 1, a 1080-pixel
    // screen gives a half width of 0.5 plus the 0.5 margin and a 2160-pixel one 1 plus 0.5; at 720
    // pixels the 0.333 is raised to 0.5, so thin lines do not break up.
    defaults.push_back({"_ReferenceScreenHeight", {1080.0f, 0.0f, 0.0f, 0.0f}});
    return Make("Lumivane/Line",
                {Pass(Engine::ShaderPass::kDefaultTag, vertex, kLineFragment, Blended()),
                 Pass("TrackBeatLine", vertex, kLineFragment, Blended())},
                std::move(defaults));
}

}  // namespace Lumivane::Scenes::GameplayScene

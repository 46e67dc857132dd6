/*
 * Builds and registers the GLSL shaders that turn a label's glyph quads into a glowing banner.
 * Coverage is baked into a texture, the precomposition passes draw the moving words from it and
 * spread light out of them, and the display material lays the result and six glow textures on the
 * canvas. Each getter looks its shader up by name and creates it only on a miss, so no reference
 * is kept here. The precomposition passes share one vertex stage, one block of declarations and
 * one render state, and are told apart by their position in the list.
 */
#include "gameplay/clear/ClearBannerShaders.h"

#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace Lumivane::Gameplay::Clear {
namespace {

using Engine::RenderState;
using Engine::Shader;
using Engine::ShaderPass;

// Maps the bake rectangle to clip space without a camera: the offset from its centre, divided by
// its size and doubled, runs from -1 to 1. With centre x 100 and width 200, a vertex at x = 200
// lands on 1, the target's right edge. The fragment stage then turns distance into coverage with a
// ramp around the threshold whose width follows the screen-space change of the distance; its floor
// of 1e-4 keeps the two smoothstep edges apart where the distance is flat.
constexpr const char* kGlyphBakeVertex = R"(
in vec3 a_position;
in vec4 a_texcoord0;
uniform vec4 _BakeRect;
out vec2 v_uv;
void main() {
    v_uv = a_texcoord0.xy;
    gl_Position = vec4((a_position.xy - _BakeRect.xy) / _BakeRect.zw * 2.0, 0.0, 1.0);
}
)";

// The atlas keeps the distance in alpha, 0.5 on the glyph's outline; uv is in atlas pixels.
constexpr const char* kGlyphBakeFragment = R"(
precision highp float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _FaceThreshold;
out vec4 o_color;
void main() {
    float d = texture(_MainTex, v_uv / vec2(textureSize(_MainTex, 0))).a;
    float aa = max(fwidth(d), 1e-4) * 0.75;
    o_color = vec4(smoothstep(_FaceThreshold - aa, _FaceThreshold + aa, d));
}
)";

// One triangle over the whole target, from the vertex index.
constexpr const char* kBlitVertex = R"(
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Declarations put in front of each precomposition fragment, so the passes agree on names and
// units. SourcePoint turns uv into centred pixels: on a 1920 x 208 source, uv (1, 1) becomes (960,
// 104). Hash gives the same number for the same seed, so all pixels of a glitch band get one
// common jump within a frame. In the source pass, words, plate and cover bar are tested at the
// shifted point divided by the settle scale, while the cursor uses the plain point. Layers join by
// max, so overlaps do not add up.
constexpr const char* kPrecompositionCommon = R"(
precision highp float;
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform sampler2D _GlyphTex;
uniform sampler2D _SourceTex;
uniform vec4 _GlyphRect;
uniform vec4 _WordCenters;
uniform vec4 _WordSize;
uniform float _GlyphSplit;
uniform float _BlueRays;
uniform vec4 _SourceSize;
uniform vec4 _CanvasSize;
uniform vec4 _ScreenParams;
uniform vec4 _Words;
uniform vec4 _PreviousWords;
uniform vec4 _Shape;
uniform vec4 _Cover;
uniform vec4 _Cursor;
uniform vec4 _Reveal;
uniform vec4 _Displacement;
uniform vec4 _ContentX;
uniform vec4 _Core;
uniform vec4 _Rays;
uniform vec4 _RayStyle;
uniform float _CrossRadius;
uniform float _GlowSigma;
uniform float _GlowReach;

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

// Gold rays for a full combo, blue ones for all precise.
vec3 RayColor() {
    return mix(vec3(1.0, 0.74, 0.32), vec3(0.36, 0.66, 1.0), _BlueRays);
}

// Source pixels from the source's centre, y up.
vec2 SourcePoint(vec2 uv) {
    return (uv - 0.5) * _SourceSize.xy;
}
)";

// A word's coverage at banner point p: the word's centre (in label space) sits at `at`, and only
// the word's own part of the label, [lo, hi] in label x, is read.
constexpr const char* kSourceFragment = R"(
float Word(vec2 p, vec2 at, vec2 centre, float lo, float hi) {
    vec2 q = p - at + centre;
    if (q.x < lo || q.x > hi)
        return 0.0;
    return texture(_GlyphTex, (q - _GlyphRect.xy) / _GlyphRect.zw + 0.5).r;
}

float Box(vec2 p, vec2 centre, vec2 half_size) {
    vec2 d = abs(p - centre) - half_size;
    return clamp(0.5 - max(d.x, d.y), 0.0, 1.0);
}

float Words(vec2 s, vec4 words) {
    float left = _GlyphRect.x - 0.5 * _GlyphRect.z;
    float right = _GlyphRect.x + 0.5 * _GlyphRect.z;
    // The first word types in up to the reveal lift; the second slides out from its right edge.
    float first = Word(s, words.xy, _WordCenters.xy, left, _GlyphSplit) * step(s.x, _Reveal.z);
    float second = Word(s, words.zw, _WordCenters.zw, _GlyphSplit, right) *
                   smoothstep(_Reveal.x, _Reveal.y, s.x - words.z);
    return max(first, second);
}

void main() {
    vec2 p = SourcePoint(v_uv);
    if (p.x < _ContentX.x || p.x > _ContentX.y) {
        o_color = vec4(0.0);
        return;
    }
    float d = max(_Shape.x, 1e-4);
    // While the glitch runs, bands of rows jump sideways, new ones every frame.
    float glitch = step(1.9, _Displacement.z) * step(_Displacement.z, 2.8);
    float band = floor(p.y / 7.0);
    float jump = step(0.72, Hash(vec2(band, _Displacement.x)));
    float shift = glitch * jump * (Hash(vec2(band + 31.0, _Displacement.x)) - 0.5) * 2.0 *
                  _Displacement.y * 32.125492;
    vec2 s = vec2(p.x + shift, p.y) / d;
    float height = max(_WordSize.x, _WordSize.y);
    float coverage = 0.0;
    if (_Shape.y > 0.5) {
        float words = Words(s, _Words);
        // The last frame's words trail behind while they move.
        float trail = Words(s, _PreviousWords) * 0.35;
        coverage = max(words, trail) * (1.0 - 0.6 * _Shape.z);
    }
    // The plate behind the words fades in, then flickers out.
    coverage = max(coverage, step(0.5, _Shape.w) * _Shape.z * 0.45 * Box(s, vec2(0.0), vec2(486.461, 0.5 * height)));
    // The cover bar sweeps in from the left over both words.
    coverage = max(coverage, step(0.5, _Cover.z) * Box(s, vec2(_Cover.x, 0.0), vec2(0.5 * _Cover.y, 0.45 * height)));
    // The typing cursor does not settle with the shape.
    coverage = max(coverage, step(0.5, _Cursor.y) * Box(p, vec2(_Cursor.x, 0.0), 0.5 * _Cursor.zw));
    o_color = vec4(coverage);
}
)";

// Rays stream from the sweeping origin through the source, split per colour channel.
constexpr const char* kRaysFragment = R"(
void main() {
    vec2 p = SourcePoint(v_uv);
    vec4 source = texture(_MainTex, v_uv);
    vec2 to_origin = _Rays.xy - p;
    float distance_to_origin = max(length(to_origin), 1.0);
    vec2 dir = to_origin / distance_to_origin;
    float reach = min(_Rays.z, distance_to_origin);
    float noise = mix(1.0, Hash(vec2(floor(atan(dir.y, dir.x) * 90.0), 3.0)), 0.5 * _RayStyle.z);
    vec3 rays = vec3(0.0);
    const int kSteps = 24;
    for (int i = 1; i <= kSteps; ++i) {
        float f = float(i) / float(kSteps);
        float fade = 1.0 - f;
        vec2 at = p + dir * reach * f;
        float spread = 1.0 + _RayStyle.y * 0.08 * f;
        float r = texture(_MainTex, (at * spread) / _SourceSize.xy + 0.5).a;
        float g = texture(_MainTex, at / _SourceSize.xy + 0.5).a;
        float b = texture(_MainTex, (at / spread) / _SourceSize.xy + 0.5).a;
        rays += vec3(r, g, b) * fade;
    }
    // Four times the mean along the ray, so a pulse of exposure 5 reads clearly on black.
    rays *= 4.0 * _RayStyle.x * _Rays.w * noise / float(kSteps);
    // Fade out before the band's top and bottom, so the source's height leaves no edge.
    float half_height = 0.5 * _SourceSize.y;
    rays *= 1.0 - smoothstep(0.5 * half_height, half_height, abs(p.y));
    float core = 0.0;
    for (int i = 1; i <= 4; ++i)
        core += texture(_MainTex, (p + dir * _Core.x * float(i) / 4.0) / _SourceSize.xy + 0.5).a * 0.25;
    float grain = 1.0 + (Hash(p + _Displacement.z) - 0.5) * 0.3 * _RayStyle.w;
    vec3 color = source.rgb + (rays * RayColor() + core * _Core.y * 0.5) * grain;
    o_color = vec4(color, max(source.a, max(max(color.r, color.g), color.b)));
}
)";

// Horizontal streak of the source, falling off over the cross radius.
constexpr const char* kCrossFragment = R"(
void main() {
    vec3 sum = vec3(0.0);
    float total = 0.0;
    const int kTaps = 32;
    for (int i = -kTaps; i <= kTaps; ++i) {
        float f = float(i) / float(kTaps);
        float weight = exp(-4.0 * abs(f));
        sum += texture(_MainTex, v_uv + vec2(f * _CrossRadius / _SourceSize.x, 0.0)).rgb * weight;
        total += weight;
    }
    o_color = vec4(sum / total, 1.0);
}
)";

// The source with a short vertical streak and the horizontal one over it.
constexpr const char* kCrossCombineFragment = R"(
void main() {
    vec4 source = texture(_SourceTex, v_uv);
    vec3 vertical = vec3(0.0);
    for (int i = -6; i <= 6; ++i)
        vertical += texture(_SourceTex, v_uv + vec2(0.0, float(i) * 3.0 / _SourceSize.y)).rgb / 13.0;
    vec3 color = source.rgb + (texture(_MainTex, v_uv).rgb * 1.5 + vertical * 0.5) * RayColor();
    o_color = vec4(color, max(source.a, max(max(color.r, color.g), color.b)));
}
)";

// The banner band of the shown texture placed on the whole canvas, with a 2 x 2 box filter.
constexpr const char* kGlowSourceFragment = R"(
vec3 Band(vec2 uv) {
    float v = (uv.y - 0.5) * _CanvasSize.y / _SourceSize.y + 0.5;
    if (v < 0.0 || v > 1.0)
        return vec3(0.0);
    return texture(_MainTex, vec2(uv.x, v)).rgb;
}
void main() {
    vec2 texel = 1.0 / _ScreenParams.xy;
    vec3 sum = Band(v_uv + texel * vec2(-0.25, -0.25)) + Band(v_uv + texel * vec2(0.25, -0.25)) +
               Band(v_uv + texel * vec2(-0.25, 0.25)) + Band(v_uv + texel * vec2(0.25, 0.25));
    o_color = vec4(sum * 0.25 * mix(vec3(1.0), RayColor(), 0.6), 1.0);
}
)";

// One Gaussian direction of a glow level; canvas rows farther than the reach from the centre
// line cannot receive light and stay black.
constexpr const char* kGlowBlurFragment = R"(
void main() {
    float canvas_y = (v_uv.y - 0.5) * _CanvasSize.y;
    if (abs(canvas_y) > _GlowReach) {
        o_color = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
#ifdef GLOW_VERTICAL
    vec2 axis = vec2(0.0, 1.0);
    float canvas_per_texel = _CanvasSize.y / _ScreenParams.y;
#else
    vec2 axis = vec2(1.0, 0.0);
    float canvas_per_texel = _CanvasSize.x / _ScreenParams.x;
#endif
    vec2 size = vec2(textureSize(_MainTex, 0));
    // Read the mip whose texels are about as large as this target's.
    float lod = max(log2(canvas_per_texel * size.x / _CanvasSize.x), 0.0);
    float sigma = max(_GlowSigma / canvas_per_texel, 0.5);
    int taps = int(min(ceil(3.0 * sigma), 24.0));
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int i = -taps; i <= taps; ++i) {
        float x = float(i);
        float weight = exp(-0.5 * x * x / (sigma * sigma));
        vec2 offset = axis * x * canvas_per_texel / _CanvasSize.xy;
        sum += textureLod(_MainTex, v_uv + offset, lod).rgb * weight;
        total += weight;
    }
    o_color = vec4(sum / total, 1.0);
}
)";

// The object matrix is the only transform, so it must take the quad straight to clip space. The
// fragment stage makes light out of black: alpha is the brightest channel and the colour is
// divided by it, so blending by alpha restores the sum. (0.2, 0.4, 0.1) becomes (0.5, 1, 0.25)
// with alpha 0.4, and black becomes fully transparent. The 1e-4 floor avoids dividing by zero
// there; channels above 1 are cut to 1.
constexpr const char* kDisplayVertex = R"(
in vec3 a_position;
in vec4 a_color;
in vec4 a_texcoord0;
uniform mat4 _ObjectToWorld;
out vec4 v_color;
out vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_texcoord0.xy;
    gl_Position = _ObjectToWorld * vec4(a_position, 1.0);
}
)";

// v runs over the canvas height; the shown texture fills only the band of the source's height.
constexpr const char* kDisplayFragment = R"(
precision highp float;
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _Glow0;
uniform sampler2D _Glow1;
uniform sampler2D _Glow2;
uniform sampler2D _Glow3;
uniform sampler2D _Glow4;
uniform sampler2D _Glow5;
uniform float _GlowExposure;
uniform vec4 _SourceSize;
uniform vec4 _CanvasSize;
out vec4 o_color;
void main() {
    float v = (v_uv.y - 0.5) * _CanvasSize.y / _SourceSize.y + 0.5;
    vec3 shown = v >= 0.0 && v <= 1.0 ? texture(_MainTex, vec2(v_uv.x, v)).rgb : vec3(0.0);
    vec3 glow = texture(_Glow0, v_uv).rgb + texture(_Glow1, v_uv).rgb + texture(_Glow2, v_uv).rgb +
                texture(_Glow3, v_uv).rgb + texture(_Glow4, v_uv).rgb + texture(_Glow5, v_uv).rgb;
    vec3 color = shown + glow * (_GlowExposure / 6.0);
    float a = clamp(max(max(color.r, color.g), color.b), 0.0, 1.0);
    o_color = vec4(min(color / max(a, 1e-4), vec3(1.0)), a) * v_color;
}
)";

// State for draws into an off-screen target: depth is neither tested nor written, and with culling
// off the winding of the triangles does not matter.
RenderState Overwrite() {
    RenderState state;
    state.depth_test = Engine::CompareFunction::Always;
    state.depth_write = false;
    state.cull = Engine::CullMode::Off;
    return state;
}

// Joins the shared declarations and one fragment body. The bodies declare no uniforms, inputs or
// outputs themselves, so they compile only behind that block. The vertex stage needs no vertex
// buffer: indices 0, 1 and 2 give clip corners (-1, -1), (3, -1) and (-1, 3), a triangle that
// covers the target with uv from 0 to 1 inside it. The defines let two passes share one body.
ShaderPass BlitPass(const char* fragment, std::vector<std::string> defines = {}) {
    ShaderPass pass;
    pass.vertex_source = kBlitVertex;
    pass.fragment_source = std::string(kPrecompositionCommon) + fragment;
    pass.defines = std::move(defines);
    pass.state = Overwrite();
    return pass;
}

}  // namespace

// Find and Create must be given the same name; with different ones the lookup would miss on each
// call and the shader would be created again.
Shader& ClearBannerShaders::GlyphBake() {
    if (Shader* shader = Shader::Find("Gameplay/Clear Glyph Bake"))
        return *shader;
    ShaderPass pass;
    pass.vertex_source = kGlyphBakeVertex;
    pass.fragment_source = kGlyphBakeFragment;
    pass.state = Overwrite();
    // Neighbouring glyph quads overlap in their empty margins, so coverage adds up.
    pass.state.blend = true;
    // A destination factor of One keeps what the target already holds, so the target has to be
    // cleared before a label is baked, or the previous coverage shows through.
    pass.state.dst_color = Engine::BlendFactor::One;
    pass.state.dst_alpha = Engine::BlendFactor::One;
    // The default threshold of 0.5 puts the edge on the glyph's outline. A higher value makes the
    // strokes thinner, a lower one thicker.
    return Shader::Create("Gameplay/Clear Glyph Bake", {pass}, Shader::kTransparentQueue,
                          {{"_FaceThreshold", {0.5f, 0, 0, 0}}});
}

// The ray pass walks 24 steps from each pixel towards the origin and stops at the origin if that
// is nearer than the reach. The weights 1 - i/24 add up to 11.5, so even coverage of 1 gives 4 x
// 11.5 / 24, about 1.92, before exposure, pulse and noise. The distance is held at 1 or more so
// that the direction stays finite at the origin itself. The cross pass weighs its 65 taps by
// exp(-4|f|), down to about 0.018 at the radius, and divides by their sum to keep brightness even.
Shader& ClearBannerShaders::Precomposition() {
    if (Shader* shader = Shader::Find("Gameplay/Clear Precomposition"))
        return *shader;
    // The order of this list is the order of ClearBannerShaders::Pass; adding or moving a pass
    // means changing both. The last two entries are one blur body, split by GLOW_VERTICAL: at the
    // limit of 24 taps a side, two runs read 98 texels where a square kernel would read 2401.
    // Sigma is given in canvas pixels: on a target 480 wide for a 1920 canvas, a texel spans 4, so
    // sigma 20 becomes 5 texels and 15 taps a side, read from mip 2 of a 1920-wide texture.
    return Shader::Create("Gameplay/Clear Precomposition",
                          {BlitPass(kSourceFragment), BlitPass(kRaysFragment), BlitPass(kCrossFragment),
                           BlitPass(kCrossCombineFragment), BlitPass(kGlowSourceFragment),
                           BlitPass(kGlowBlurFragment), BlitPass(kGlowBlurFragment, {"GLOW_VERTICAL"})},
                          Shader::kTransparentQueue);
}

Shader& ClearBannerShaders::Display() {
    if (Shader* shader = Shader::Find("Gameplay/Clear Display"))
        return *shader;
    ShaderPass pass;
    pass.vertex_source = kDisplayVertex;
    pass.fragment_source = kDisplayFragment;
    pass.state = RenderState::AlphaBlended();
    // With the depth test always passing, the banner's place in the picture depends on draw order
    // and not on its depth.
    pass.state.depth_test = Engine::CompareFunction::Always;
    // With these defaults the shown texture fills the middle 208 of 1080 canvas rows, uv.y from
    // about 0.404 to 0.596. Outside that band only glow is added. Both sizes are divisors or
    // factors in that mapping, so a source of another height must send its own _SourceSize.
    return Shader::Create("Gameplay/Clear Display", {pass}, Shader::kTransparentQueue,
                          {{"_SourceSize", {1920, 208, 0, 0}}, {"_CanvasSize", {1920, 1080, 0, 0}}});
}

}  // namespace Lumivane::Gameplay::Clear

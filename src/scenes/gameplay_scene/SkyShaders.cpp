/*
 * Holds the GLSL of two shaders as string pieces and joins them on first request. The common piece
 * carries the noise, the tint and SkyBody and goes in front of either fragment piece, so both
 * shaders compute the nebula with the same code. With the cached-body keyword the sky samples the
 * nebula from a texture and computes only the stars. Each accessor looks its shader up by name
 * before creating it.
 */
#include "scenes/gameplay_scene/SkyShaders.h"

#include <string>

#include "engine/render/Shader.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

// Noise, the nebula tunnel and the health tint, shared by the sky and its body pass.
constexpr const char* kSkyCommon = R"(
precision highp float;
uniform float _ScrollOffset;
uniform float _FlowTime;
uniform float _Blood;
uniform float _BloodGray;
uniform vec4 _DeepColor;
uniform vec4 _NebulaColor;
uniform vec4 _GlowColor;

float Hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

float Noise3(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(Hash13(i), Hash13(i + vec3(1.0, 0.0, 0.0)), f.x);
    float b = mix(Hash13(i + vec3(0.0, 1.0, 0.0)), Hash13(i + vec3(1.0, 1.0, 0.0)), f.x);
    float c = mix(Hash13(i + vec3(0.0, 0.0, 1.0)), Hash13(i + vec3(1.0, 0.0, 1.0)), f.x);
    float d = mix(Hash13(i + vec3(0.0, 1.0, 1.0)), Hash13(i + vec3(1.0, 1.0, 1.0)), f.x);
    return mix(mix(a, b, f.y), mix(c, d, f.y), f.z);
}

float Fbm(vec3 p) {
    float value = 0.0;
    float amplitude = 0.5;
    for (int octave = 0; octave < 5; ++octave) {
        value += amplitude * Noise3(p);
        p = p * 2.03 + vec3(17.1, 3.7, 9.2);
        amplitude *= 0.5;
    }
    return value;
}

// A tunnel of radius 1 around the z axis: where the ray meets its wall, how far ahead (along the
// flow) and in which direction around.
vec3 TunnelPoint(vec3 d, float side) {
    float radial = max(length(d.xy), 0.02);
    return vec3(d.xy / radial, side * d.z / radial);
}

vec3 HemisphereBody(vec3 d, float side) {
    vec3 wall = TunnelPoint(d, side);
    float radial = length(d.xy);
    float along = wall.z + _ScrollOffset * 2.0;
    float cloud = Fbm(vec3(wall.xy * 1.7, along * 0.3) + vec3(side * 5.0, 0.0, _FlowTime * 0.01));
    float glow = exp(-radial * 3.0) * step(0.0, side * d.z);
    vec3 color = _DeepColor.rgb * (0.7 + 0.3 * wall.y);
    // Deep down the tunnel the wall's pattern shrinks below a pixel; the glow takes over there.
    float detail = smoothstep(0.06, 0.3, radial);
    color += _NebulaColor.rgb * smoothstep(0.42, 0.9, cloud) * (0.35 + 0.65 * glow) * detail;
    color += _GlowColor.rgb * glow;
    return color;
}

vec3 BloodTint(vec3 color) {
    float luminance = dot(color, vec3(0.299, 0.587, 0.114));
    float blood = clamp(_Blood / 10.0, 0.0, 1.0);
    color = mix(color, vec3(luminance * 2.4 + 0.02, luminance * 0.3, luminance * 0.3), blood * 0.8);
    return mix(color, vec3(luminance * 0.8), clamp(_BloodGray, 0.0, 1.0) * 0.85);
}

vec3 SkyBody(vec3 d) {
#ifdef LUMIVANE_SKY_SINGLE_HEMISPHERE
    vec3 color = HemisphereBody(d, d.z >= 0.0 ? 1.0 : -1.0);
#else
    vec3 color = mix(HemisphereBody(d, -1.0), HemisphereBody(d, 1.0), smoothstep(-0.15, 0.15, d.z));
#endif
    return BloodTint(color);
}
)";

// Dividing a corner by the projection's x and y scales gives its view ray at z = -1: with a scale
// of 0.5, the corner at x = 3 gives 6. The ray is passed on unnormalised so that it interpolates
// linearly across the triangle; the fragment shader normalises it per pixel.
constexpr const char* kSkyVertex = R"(
in vec3 a_position;
uniform mat4 _MatrixV;
uniform mat4 _MatrixP;
out vec3 v_direction;
void main() {
    // The view ray through this corner, turned into world space (the view matrix is a rotation
    // with a mirrored z, so its transpose undoes it).
    vec3 view = vec3(a_position.x / _MatrixP[0][0], a_position.y / _MatrixP[1][1], -1.0);
    v_direction = transpose(mat3(_MatrixV)) * view;
    gl_Position = vec4(a_position.xy, 1.0, 1.0);
}
)";

// Stars sit in 40 cells around the tunnel; a seed below 0.45 leaves a cell empty, and jitter moves
// a star at most 0.3 cells around and 0.1 along. With _StarStretch at 12 the extent along the flow
// is 0.04 + 12 * 0.0011 = 0.0532. Stars scroll at twice the nebula's rate (4 against 2 times
// _ScrollOffset). SkyBody has already tinted the body, cached or not, so main tints the stars
// alone. The floor of 1e-4 keeps the uv division away from zero.
constexpr const char* kSkyFragment = R"(
uniform float _StarStretch;
uniform sampler2D _SkyBody;
uniform vec4 _SkyBodyRight;
uniform vec4 _SkyBodyUp;
uniform vec4 _SkyBodyForward;
in vec3 v_direction;
out vec4 o_color;

// Stars on the tunnel wall in cells around and along it, each a streak along the flow.
float HemisphereStars(vec3 d, float side) {
    vec3 wall = TunnelPoint(d, side);
    float radial = length(d.xy);
    float around = atan(wall.y, wall.x) * (40.0 / 6.2831853);
    float along = wall.z + _ScrollOffset * 4.0;
    vec2 cell = floor(vec2(around, along));
    vec2 inside = fract(vec2(around, along)) - 0.5;
    float seed = Hash13(vec3(cell, side * 7.0));
    vec2 jitter = vec2(Hash13(vec3(cell, 3.0 + side)), Hash13(vec3(cell, 11.0 + side))) - 0.5;
    // A star stays well inside its cell, so no neighbour's streak is cut off at a cell edge.
    vec2 offset = inside - jitter * vec2(0.6, 0.2);
    vec2 extent = vec2(0.05, 0.04 + _StarStretch * 0.0011);
    float shape = exp(-dot(offset / extent, offset / extent));
    float present = step(0.45, seed) * (0.2 + 0.4 * fract(seed * 17.0));
    // Far down the tunnel cells crowd into the vanishing point; stars fade out before they alias.
    return shape * present * smoothstep(0.12, 0.45, radial);
}

float SkyStars(vec3 d) {
#ifdef LUMIVANE_SKY_SINGLE_HEMISPHERE
    return HemisphereStars(d, d.z >= 0.0 ? 1.0 : -1.0);
#else
    return mix(HemisphereStars(d, -1.0), HemisphereStars(d, 1.0), smoothstep(-0.15, 0.15, d.z));
#endif
}

void main() {
    vec3 d = normalize(v_direction);
#ifdef LUMIVANE_SKY_CACHED_BODY
    float depth = max(dot(d, _SkyBodyForward.xyz), 1e-4);
    vec2 uv = vec2(dot(d, _SkyBodyRight.xyz), dot(d, _SkyBodyUp.xyz)) / depth + 0.5;
    vec3 body = texture(_SkyBody, uv).rgb;
#else
    vec3 body = SkyBody(d);
#endif
    vec3 stars = BloodTint(vec3(0.8, 0.9, 1.0) * SkyStars(d));
    o_color = vec4(body + stars, 1.0);
}
)";

// Positions come from gl_VertexID alone, so the draw needs no vertex buffer. Vertex 1 gives v_uv
// (2, 0) and clip position (3, -1), vertex 2 gives (0, 2) and (-1, 3); across the visible part
// v_uv runs from 0 to 1.
constexpr const char* kBodyVertex = R"(
out vec2 v_uv;
void main() {
    // Vertices 0, 1, 2 make one triangle that covers the whole target.
    v_uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// _SkyBodyRay0 is the ray at v_uv (0, 0), and the X and Y vectors span the full width and height,
// so the middle of the target looks along Ray0 + 0.5 * RayX + 0.5 * RayY. SkyBody expects a unit
// direction, hence the normalize.
constexpr const char* kBodyFragment = R"(
uniform vec4 _SkyBodyRay0;
uniform vec4 _SkyBodyRayX;
uniform vec4 _SkyBodyRayY;
in vec2 v_uv;
out vec4 o_color;
void main() {
    vec3 ray = _SkyBodyRay0.xyz + v_uv.x * _SkyBodyRayX.xyz + v_uv.y * _SkyBodyRayY.xyz;
    o_color = vec4(SkyBody(normalize(ray)), 1.0);
}
)";

// Depth writes are off so that the triangle leaves no depth for later draws to be tested against.
// With the test at Always and culling off, neither stored depth nor winding can reject it.
Engine::RenderState BackgroundState() {
    Engine::RenderState state;
    state.depth_write = false;
    state.depth_test = Engine::CompareFunction::Always;
    state.cull = Engine::CullMode::Off;
    return state;
}

// Shared by both shaders, so a nebula computed in place and one read from the body texture start
// from the same colours.
std::vector<Engine::ShaderPropertyDefault> SkyDefaults() {
    return {{"_StarStretch", {12.0f, 0, 0, 0}},
            {"_DeepColor", {0.015f, 0.02f, 0.06f, 1.0f}},
            {"_NebulaColor", {0.12f, 0.2f, 0.38f, 1.0f}},
            {"_GlowColor", {0.22f, 0.3f, 0.55f, 1.0f}}};
}

}  // namespace

Engine::Shader& SkyShaders::Sky() {
    if (Engine::Shader* shader = Engine::Shader::Find("Lumivane/Sky"))
        return *shader;
    Engine::ShaderPass pass;
    pass.vertex_source = kSkyVertex;
    // The common piece comes first: it sets the float precision and declares the uniforms and
    // functions that the fragment piece uses.
    pass.fragment_source = std::string(kSkyCommon) + kSkyFragment;
    pass.keywords = {"LUMIVANE_SKY_CACHED_BODY", "LUMIVANE_SKY_SINGLE_HEMISPHERE"};
    pass.state = BackgroundState();
    return Engine::Shader::Create("Lumivane/Sky", {pass}, kSkyQueue, SkyDefaults());
}

Engine::Shader& SkyShaders::SkyBody() {
    if (Engine::Shader* shader = Engine::Shader::Find("Lumivane/Sky Body"))
        return *shader;
    Engine::ShaderPass pass;
    pass.vertex_source = kBodyVertex;
    pass.fragment_source = std::string(kSkyCommon) + kBodyFragment;
    // The cached-body keyword has no place here, as this shader is the one that computes the body.
    pass.keywords = {"LUMIVANE_SKY_SINGLE_HEMISPHERE"};
    pass.state = BackgroundState();
    return Engine::Shader::Create("Lumivane/Sky Body", {pass}, kSkyQueue, SkyDefaults());
}

}  // namespace Lumivane::Scenes::GameplayScene

/*
 * Holds the GLSL of both fog passes and registers them as one shader. The shared vertex stage
 * needs no vertex buffer: gl_VertexID 0, 1 and 2 give the corners (0,0), (2,0) and (0,2) in uv, a
 * triangle that covers the whole screen. It also passes on the near and far points from which the
 * factor fragment rebuilds the world position.
 */
#include "scenes/start_scene/rendering/StartBackgroundFogShader.h"

#include <string>

#include "engine/render/Shader.h"

namespace Lumivane::Scenes::StartScene::Rendering {
namespace {

// The full-screen triangle with the homogeneous world points of each pixel's ray at the near and
// far planes; both are linear across the screen, so a depth between them is a plain mix.
constexpr const char* kVertex = R"(
uniform mat4 _MatrixVP;
out vec2 v_uv;
out vec4 v_near;
out vec4 v_far;
void main() {
    v_uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = v_uv * 2.0 - 1.0;
    mat4 to_world = inverse(_MatrixVP);
    v_near = to_world * vec4(ndc, -1.0, 1.0);
    v_far = to_world * vec4(ndc, 1.0, 1.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// The four samples sit a quarter texel from the centre, and the smallest depth is the nearest.
// With density 0.006, falloff 0.02 and start 0, a camera at height 50 has at_camera = exp(-1) =
// 0.37; a level ray of 100 units has along = 1, so the thickness is 0.22 and the factor about 0.2.
// The 1e-4 test avoids 0/0 on such level rays.
constexpr const char* kFactorFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_near;
in vec4 v_far;
uniform highp sampler2D _FogDepthTexture;
uniform vec4 _FogDepthScale;
uniform vec4 _FogFactorTexelSize;
uniform float _FogDensity;
uniform float _FogHeightStart;
uniform float _FogHeightFalloff;
uniform vec4 _WorldSpaceCameraPos;
out vec4 o_color;

float DepthAt(vec2 offset) {
    return texture(_FogDepthTexture, (v_uv + offset) * _FogDepthScale.xy).r;
}

void main() {
    vec2 quarter = 0.25 * _FogFactorTexelSize.xy;
    float depth = min(min(DepthAt(-quarter), DepthAt(quarter)),
                      min(DepthAt(vec2(quarter.x, -quarter.y)), DepthAt(vec2(-quarter.x, quarter.y))));
    vec4 point = mix(v_near, v_far, depth);
    vec3 ray = point.xyz / point.w - _WorldSpaceCameraPos.xyz;
    float distance_to_point = length(ray);
    // The density at height y is _FogDensity * exp(-falloff * (y - start)); this is its integral
    // along the ray. The exponents are bounded so extreme settings saturate instead of overflowing.
    float falloff = _FogHeightFalloff;
    float at_camera = exp(clamp(-falloff * (_WorldSpaceCameraPos.y - _FogHeightStart), -80.0, 40.0));
    float rise = clamp(falloff * ray.y, -40.0, 40.0);
    float along = abs(rise) > 1e-4 ? (1.0 - exp(-rise)) / rise : 1.0;
    float thickness = _FogDensity * distance_to_point * at_camera * along;
    o_color = vec4(1.0 - exp(-clamp(thickness, 0.0, 64.0)), 0.0, 0.0, 1.0);
}
)";

// The exp2 and log2 pair raises facing to the falloff: 0.5 at falloff 6 gives about 0.016. The
// floor of 1e-6 keeps log2 defined for pixels that face away. The glow is multiplied by the fog,
// so a pixel without fog gets none, and the picture's alpha passes through unchanged.
constexpr const char* kCompositeFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_near;
in vec4 v_far;
uniform sampler2D _MainTex;
uniform sampler2D _FogFactorTex;
uniform vec4 _FogColor;
uniform vec4 _SunShaftDirection;
uniform float _SunShaftStrength;
uniform float _SunShaftFalloff;
out vec4 o_color;
void main() {
    vec4 color = texture(_MainTex, v_uv);
    float fog = texture(_FogFactorTex, v_uv).r * _FogColor.a;
    vec3 rgb = mix(color.rgb, _FogColor.rgb, fog);
    float length2 = dot(_SunShaftDirection.xyz, _SunShaftDirection.xyz);
    // Normalising a direction without length would give NaN pixels.
    if (_SunShaftStrength > 0.0 && length2 > 1e-12) {
        vec3 view = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
        float facing = max(dot(view, _SunShaftDirection.xyz * inversesqrt(length2)), 1e-6);
        rgb += _FogColor.rgb * (_SunShaftStrength * fog * exp2(_SunShaftFalloff * log2(facing)));
    }
    o_color = vec4(rgb, color.a);
}
)";

// With culling and the depth test off, the triangle reaches every pixel whatever its winding or
// the depth already there; without depth writes it leaves that depth alone.
Engine::ShaderPass FullScreenPass(const char* fragment) {
    Engine::ShaderPass pass;
    pass.vertex_source = kVertex;
    pass.fragment_source = fragment;
    pass.state.cull = Engine::CullMode::Off;
    pass.state.depth_test = Engine::CompareFunction::Always;
    pass.state.depth_write = false;
    return pass;
}

}  // namespace

Engine::Shader& StartBackgroundFogShader::Get() {
    // Looking the name up first lets repeated calls share one registered shader.
    if (Engine::Shader* shader = Engine::Shader::Find(kName))
        return *shader;
    return Engine::Shader::Create(kName,
                                  {FullScreenPass(kFactorFragment), FullScreenPass(kCompositeFragment)},
                                  Engine::Shader::kGeometryQueue);
}

}  // namespace Lumivane::Scenes::StartScene::Rendering

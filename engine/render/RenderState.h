#pragma once

// The fixed-function state a shader pass draws with: blending, depth test and write, culling and
// the stencil test. The GL device sets all of it before every draw, so no draw depends on what
// the previous one left behind. Plain value types. Any thread.

#include <cstdint>

namespace Engine {

enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    SrcColor,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
};

enum class CompareFunction : std::uint8_t {
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always,
};

enum class StencilOp : std::uint8_t {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap,
};

enum class CullMode : std::uint8_t {
    Off,
    Front,
    Back,
};

// The reference is compared as "reference <compare> stored value", so GreaterEqual with
// reference 2 passes where the stored counter is at most 2.
struct StencilState {
    bool enabled = false;
    std::uint8_t reference = 0;
    std::uint8_t read_mask = 0xff;
    std::uint8_t write_mask = 0xff;
    CompareFunction compare = CompareFunction::Always;
    StencilOp pass = StencilOp::Keep;
    StencilOp fail = StencilOp::Keep;
    StencilOp depth_fail = StencilOp::Keep;

    friend constexpr bool operator==(const StencilState&, const StencilState&) = default;
};

struct RenderState {
    bool blend = false;
    BlendFactor src_color = BlendFactor::One;
    BlendFactor dst_color = BlendFactor::Zero;
    BlendFactor src_alpha = BlendFactor::One;
    BlendFactor dst_alpha = BlendFactor::Zero;
    bool depth_write = true;
    CompareFunction depth_test = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;
    bool color_write = true;
    StencilState stencil;

    // Straight alpha blending with no depth write, the usual state of transparent passes.
    static constexpr RenderState AlphaBlended() {
        RenderState state;
        state.blend = true;
        state.src_color = BlendFactor::SrcAlpha;
        state.dst_color = BlendFactor::OneMinusSrcAlpha;
        state.src_alpha = BlendFactor::One;
        state.dst_alpha = BlendFactor::OneMinusSrcAlpha;
        state.depth_write = false;
        state.cull = CullMode::Off;
        return state;
    }

    friend constexpr bool operator==(const RenderState&, const RenderState&) = default;
};

}  // namespace Engine

#pragma once

// Which way the note layers are composed for a camera this frame: the plain path (bodies through
// the stencil-limited screen pass) or the product path (bodies write their transmittance to a
// second target and one resolve draw applies it), chosen only when the bodies cover half the
// screen or more and the platform and the camera allow it. A pure function; any thread.

namespace Lumivane::Gameplay::Render {

enum class NoteRenderPathKind {
    Standard,
    Product,
};

struct NoteRenderPathInputs {
    // Screen share of the long-note bodies this frame.
    float coverage = 0.0f;
    // The platform answer (shader level, several targets with separate blending, RGBA8 targets).
    bool platform_supported = false;
    bool has_long_note_shader = false;
    // The camera being rendered is the long-note batch's camera.
    bool is_batch_camera = false;
    bool hdr = false;
    bool xr = false;
    float render_scale = 1.0f;
    int msaa_samples = 1;
    bool target_is_2d = true;
    bool full_viewport = true;
};

class NoteRenderPath {
  public:
    static constexpr float kProductCoverage = 0.5f;

    static NoteRenderPathKind Choose(const NoteRenderPathInputs& inputs);
};

}  // namespace Lumivane::Gameplay::Render

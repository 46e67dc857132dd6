/*
 * Records the note draws of a camera as a fixed sequence of passes, each picking renderers by
 * shader tag. Record skips overlay cameras and hands the rest to RecordStandard, which draws the
 * tracks first and the tagged passes over them. Two of those passes work together through the
 * stencil buffer: one counts, the next tests the count.
 */
#include "gameplay/render/notes/NoteRenderFeature.h"

#include <array>

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"
#include "gameplay/render/notes/TrackPass.h"

namespace Lumivane::Gameplay::Render {

namespace {

// Counts the bodies drawn over each pixel.
constexpr Engine::StencilState kCounting{true,
                                         0,
                                         0xff,
                                         0xff,
                                         Engine::CompareFunction::Always,
                                         Engine::StencilOp::IncrementSaturate,
                                         Engine::StencilOp::Keep,
                                         Engine::StencilOp::Keep};
// Passes where the counter is at most 2.
constexpr Engine::StencilState kLimit{true,
                                      2,
                                      0xff,
                                      0xff,
                                      Engine::CompareFunction::GreaterEqual,
                                      Engine::StencilOp::Keep,
                                      Engine::StencilOp::Keep,
                                      Engine::StencilOp::Keep};

struct Tags {
    int short_note = Engine::Shader::PropertyToID("ShortNote");
    int short_note_depth = Engine::Shader::PropertyToID("ShortNoteDepth");
    int long_note_side = Engine::Shader::PropertyToID("LongNoteSide");
    int note_alpha = Engine::Shader::PropertyToID("NoteAlpha");
    int note_screen = Engine::Shader::PropertyToID("NoteScreen");
    int long_note_line = Engine::Shader::PropertyToID("LongNoteLine");
    int note_particle = Engine::Shader::PropertyToID("NoteParticle");
};

// Built on the first call, so the tag names are turned into IDs once, and not during static
// initialization.
const Tags& TagIds() {
    static const Tags tags;
    return tags;
}

}  // namespace

// Only gathers the facts about this camera; the choice itself is made in NoteRenderPath::Choose.
// The viewport counts as full only on an exact match with 0, 0, 1, 1.
NoteRenderPathKind NoteRenderFeature::PathFor(const Engine::Camera& camera) const {
    NoteRenderPathInputs inputs;
    inputs.coverage = Coverage;
    inputs.platform_supported = PlatformSupportsProduct();
    inputs.has_long_note_shader = LongNoteShader.Get() != nullptr;
    inputs.is_batch_camera = Camera.Get() == &camera;
    const Engine::Rect& rect = camera.ViewportRect();
    inputs.full_viewport = rect.x == 0.0f && rect.y == 0.0f && rect.width == 1.0f && rect.height == 1.0f;
    return NoteRenderPath::Choose(inputs);
}

void NoteRenderFeature::Record(Engine::RenderContext& context) {
    const Engine::Camera& camera = context.GetCamera();
    if (camera.RenderType() == Engine::CameraRenderType::Overlay) {
        return;
    }
    // The product path is never chosen while the platform check answers no.
    RecordStandard(context);
}

// The calls run in drawing order, so moving one changes what covers what. They share one filter
// and sort order and differ by tag and stencil state.
void NoteRenderFeature::RecordStandard(Engine::RenderContext& context) {
    const Tags& tags = TagIds();
    const auto filter = Engine::RendererFilter::Transparent(layer_mask_);
    const auto sort = Engine::SortCriteria::CommonTransparent;
    context.SetPassName("NoteRender");
    TrackPass::Draw(context, layer_mask_);
    context.DrawRenderers(tags.short_note, filter, sort);
    context.DrawRenderers(tags.short_note_depth, filter, sort);
    context.DrawRenderers(tags.long_note_side, filter, sort);
    // Has to come before the next pass, which reads the counts left here. GreaterEqual compares
    // the reference 2 with the stored count: a pixel under two bodies passes as 2 >= 2, one under
    // three does not. The second pass keeps the count as it is.
    context.DrawRenderers(tags.note_alpha, filter, sort, kCounting);
    context.DrawRenderers(tags.note_screen, filter, sort, kLimit);
    context.DrawRenderers(tags.long_note_line, filter, sort);
    context.DrawRenderers(tags.note_particle, filter, sort);
}

}  // namespace Lumivane::Gameplay::Render

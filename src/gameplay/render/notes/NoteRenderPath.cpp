/*
 * Picks Product only when every input condition holds at once; a single miss, such as msaa_samples
 * at 2, gives Standard, while a coverage of exactly 0.5 is already enough for Product.
 */
#include "gameplay/render/notes/NoteRenderPath.h"

namespace Lumivane::Gameplay::Render {

NoteRenderPathKind NoteRenderPath::Choose(const NoteRenderPathInputs& in) {
    const bool camera_allows = !in.hdr && !in.xr && in.render_scale == 1.0f && in.msaa_samples == 1 &&
                               in.target_is_2d && in.full_viewport;
    const bool product = in.coverage >= kProductCoverage && in.platform_supported &&
                         in.has_long_note_shader && in.is_batch_camera && camera_allows;
    return product ? NoteRenderPathKind::Product : NoteRenderPathKind::Standard;
}

}  // namespace Lumivane::Gameplay::Render

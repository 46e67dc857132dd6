/*
 * Makes render targets and changes their size and surface settings, passing on only real changes.
 * Create goes through Resize, so both share one size check. The other setters store a value that
 * differs and then call Touch; setting the same value again does nothing.
 */
#include "engine/render/RenderTarget.h"

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectStore.h"

namespace Engine {

RenderTarget& RenderTarget::Create(std::string_view name, int width, int height) {
    RenderTarget& target = ObjectStore::Instance().Create<RenderTarget>();
    target.SetName(name);
    target.Resize(width, height);
    return target;
}

void RenderTarget::Resize(int width, int height) {
    // Width is tested first, so Resize(0, 0) reports "width".
    if (width < 1 || height < 1)
        throw ArgumentOutOfRangeException(width < 1 ? "width" : "height");
    if (width != Width() || height != Height())
        SetSize(width, height);
}

void RenderTarget::SetFormat(RenderTargetFormat format) {
    if (format != format_)
        format_ = format, Touch();
}

void RenderTarget::SetHasDepthBuffer(bool depth_buffer) {
    if (depth_buffer != depth_buffer_)
        depth_buffer_ = depth_buffer, Touch();
}

void RenderTarget::SetUseMipMaps(bool use_mips) {
    if (use_mips != use_mips_)
        use_mips_ = use_mips, Touch();
}

}  // namespace Engine

/*
 * Forwards immediate draws to the registered device and remembers which target is active. Blit and
 * DrawMeshNow pack their arguments into a temporary DrawCommand that the device draws at once,
 * into whatever target was bound last.
 */
#include "engine/render/Graphics.h"

#include "engine/core/WeakHandle.h"
#include "engine/render/IGraphicsDevice.h"
#include "engine/render/RenderTarget.h"

namespace Engine {
namespace {

IGraphicsDevice* g_device = nullptr;
WeakHandle<RenderTarget> g_active;
// Kept beside the weak handle because an empty handle alone could mean either the window or a
// target that has since been destroyed. ActiveRenderTarget returns null for both.
bool g_active_is_window = true;

}  // namespace

void Graphics::SetDevice(IGraphicsDevice* device) {
    g_device = device;
    g_active = nullptr;
    g_active_is_window = true;
}

bool Graphics::HasDevice() {
    return g_device != nullptr;
}

RenderTarget* Graphics::ActiveRenderTarget() {
    return g_active_is_window ? nullptr : g_active.Get();
}

void Graphics::SetRenderTarget(RenderTarget* target) {
    // The choice is remembered even without a device, though nothing is bound then.
    g_active = target;
    g_active_is_window = target == nullptr;
    if (g_device != nullptr)
        g_device->BindRenderTarget(target);
}

void Graphics::Clear(Color color) {
    if (g_device != nullptr)
        g_device->ClearColor(color);
}

void Graphics::Blit(Texture* source, RenderTarget& target, const Material& material, int pass_index) {
    if (g_device == nullptr)
        return;
    // The previous target is not restored; a caller that needs it must read ActiveRenderTarget
    // beforehand.
    SetRenderTarget(&target);
    DrawCommand draw;
    draw.material = &material;
    draw.pass_index = pass_index;
    draw.main_texture_override = source;
    draw.procedural_vertex_count = 3;
    draw.pass_name = "Blit";
    g_device->DrawNow(draw);
}

void Graphics::DrawMeshNow(Mesh& mesh,
                           int sub_mesh,
                           const Material& material,
                           int pass_index,
                           const Matrix4x4& matrix) {
    if (g_device == nullptr)
        return;
    DrawCommand draw;
    draw.mesh = &mesh;
    draw.sub_mesh = sub_mesh;
    draw.material = &material;
    draw.pass_index = pass_index;
    draw.object_to_world = matrix;
    draw.pass_name = "Immediate";
    g_device->DrawNow(draw);
}

void Graphics::GenerateMips(RenderTarget& target) {
    if (g_device != nullptr && target.UseMipMaps())
        g_device->GenerateMips(target);
}

}  // namespace Engine

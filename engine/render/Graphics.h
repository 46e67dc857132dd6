#pragma once

// Immediate drawing into render targets, outside the cameras' frames: effects that chain
// off-screen passes (blur, glow) draw here during the frame's update, and cameras later sample
// the results. Calls go straight to the GPU device while one is registered; without a device
// (no renderer, as in headless runs without rendering and unit tests) they do nothing.
// Blit is a procedural draw of three vertices: its vertex shader makes the full-target triangle
// from gl_VertexID.
// Main thread only.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace Engine {

class IGraphicsDevice;
class Material;
class Mesh;
class RenderTarget;
class Texture;

class Graphics {
  public:
    // The device registers itself; null unregisters it.
    static void SetDevice(IGraphicsDevice* device);
    static bool HasDevice();

    // The target immediate draws go to (null: the window), so a pass chain can put it back.
    static RenderTarget* ActiveRenderTarget();
    static void SetRenderTarget(RenderTarget* target);
    static void Clear(Color color);
    // Draws source (as "_MainTex") through the material's pass over all of target, which becomes
    // the active target.
    static void Blit(Texture* source, RenderTarget& target, const Material& material, int pass_index);
    // Draws a submesh into the active target; the matrix is the object matrix, view and
    // projection are identity.
    static void DrawMeshNow(Mesh& mesh,
                            int sub_mesh,
                            const Material& material,
                            int pass_index,
                            const Matrix4x4& matrix);
    static void GenerateMips(RenderTarget& target);
};

}  // namespace Engine

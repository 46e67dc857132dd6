#pragma once

// What a graphics device keeps for an asset (buffers of a mesh, a texture object). The asset owns
// it, so GPU memory goes with the asset; the device creates it on first use. Main thread only
// (GL objects are deleted where they were made).

namespace Engine {

class GpuResource {
  public:
    virtual ~GpuResource() = default;
};

}  // namespace Engine

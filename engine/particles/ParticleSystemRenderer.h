#pragma once

// Draws the particles of the ParticleSystem on its object as quads in the object's local x-y
// plane, each its size, in its colour, showing its texture-sheet tile (tiles counted left to
// right from the top row), mirrored left to right when flipped in x (an effect turned to face
// the other way still reads the right way round). The mesh is rebuilt in place before each draw,
// in storage that takes the system's whole capacity at start, so drawing, even an effect's first
// burst in a play, allocates nothing. Materials made for the "NoteParticle" pass tag are drawn by
// ParticleRenderFeature. Main thread only.

#include "engine/core/WeakHandle.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteVertex.h"

namespace Engine {

class ParticleSystem;

class ParticleSystemRenderer final : public Renderer {
  public:
    bool FlipX() const { return flip_x_; }
    void SetFlipX(bool flip) { flip_x_ = flip; }

    void PrepareForDraw() override;
    Mesh* DrawMesh() const override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Mesh& GetMesh();
    const ParticleSystem* System();

    WeakHandle<Mesh> mesh_;
    // Found on first use and kept, as the lookup walks the object's components.
    WeakHandle<ParticleSystem> system_;
    bool flip_x_ = false;
};

}  // namespace Engine

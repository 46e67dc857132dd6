#pragma once

// One pooled effect of the play screen (a hit burst, a hold glow, a flick trail, a judgement
// text): the particle systems that make it, their authored burst counts, start colours and
// materials, and the burst scale, alpha, x flip and style the particle service gives it per use;
// the flip and the style's material go to the systems' renderers. The key
// position and start time are the service's bookkeeping of where and when it last started.
// Main thread only.

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Engine {
class Material;
}

namespace Lumivane::Gameplay::Particles {

class NoteParticle final : public Engine::Component {
  public:
    // Scene data: one call per system of the effect (with its renderer on the same object, if it
    // draws). A system that scales with its shape gets its burst counts from the burst scale.
    void AddSystem(Engine::ParticleSystem& system, bool scales_with_shape);

    void Play();
    void StopAndClear();
    // No system is playing.
    bool IsFinished() const;

    bool FlipX() const { return flip_x_; }
    // Written to the renderers only when it changes.
    void SetFlip(bool flip_x);
    float BurstScale() const { return burst_scale_; }
    void SetBurstScale(float scale);
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // The material the renderers draw with (not owned; null: the template's own) and the
    // texture-sheet tiles of every system.
    Engine::Material* StyleMaterial() const { return material_; }
    void SetStyle(Engine::Material* material, int tiles_x, int tiles_y);

    // Seconds of the longest non-looping system, at its simulation speed; 0 when none.
    float Lifetime() const { return lifetime_; }
    // How much of the lifetime is left at scaled time t (seconds), 0 to 1.
    float Remaining(double time_s) const;

    Engine::Vector3 KeyPosition() const { return key_position_; }
    double StartTime() const { return start_time_; }
    void MarkStarted(Engine::Vector3 key_position, double time_s) {
        key_position_ = key_position;
        start_time_ = time_s;
    }

  private:
    struct System {
        Engine::WeakHandle<Engine::ParticleSystem> system;
        Engine::WeakHandle<Engine::ParticleSystemRenderer> renderer;
        Engine::WeakHandle<Engine::Material> authored_material;
        bool scales_with_shape = false;
        std::vector<int> authored_counts;
        Engine::Color authored_color;
    };

    std::vector<System> systems_;
    float burst_scale_ = 1.0f;
    float alpha_ = 1.0f;
    bool flip_x_ = false;
    Engine::Material* material_ = nullptr;
    float lifetime_ = 0.0f;
    Engine::Vector3 key_position_;
    double start_time_ = -std::numeric_limits<double>::infinity();
};

}  // namespace Lumivane::Gameplay::Particles

/*
 * Plays, stops and restyles a group of particle systems as one effect. AddSystem records each
 * system beside its authored burst counts, start colour and material, and the scale, alpha and
 * style setters work from those records, so repeated uses do not compound. Everything recorded
 * from the engine is held by weak handle, and each loop skips what is gone. Scale, alpha and flip
 * are cached, and an unchanged value returns before touching any system.
 */
#include "gameplay/particles/NoteParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"

namespace Lumivane::Gameplay::Particles {

using Engine::Mathf;

void NoteParticle::AddSystem(Engine::ParticleSystem& system, bool scales_with_shape) {
    auto* renderer = system.GetComponent<Engine::ParticleSystemRenderer>();
    System entry{&system,           renderer, renderer != nullptr ? renderer->SharedMaterial() : nullptr,
                 scales_with_shape, {},       system.StartColor()};
    for (const Engine::ParticleBurst& burst : system.Bursts()) {
        entry.authored_counts.push_back(burst.count);
    }
    systems_.push_back(std::move(entry));
    // A looping system has no end of its own and a speed of zero would divide by zero, so neither
    // counts. A start lifetime of 0.6 s at speed 2 contributes 0.3 s.
    if (!system.Looping() && system.SimulationSpeed() > 0.0f) {
        lifetime_ = std::max(lifetime_, system.StartLifetime() / system.SimulationSpeed());
    }
}

void NoteParticle::Play() {
    for (System& entry : systems_) {
        if (Engine::ParticleSystem* system = entry.system.Get()) {
            system->Play();
        }
    }
}

void NoteParticle::StopAndClear() {
    for (System& entry : systems_) {
        if (Engine::ParticleSystem* system = entry.system.Get()) {
            system->Stop(true);
        }
    }
}

bool NoteParticle::IsFinished() const {
    // Also true when the effect has no systems or all of them are gone.
    return std::none_of(systems_.begin(), systems_.end(), [](const System& entry) {
        const Engine::ParticleSystem* system = entry.system.Get();
        return system != nullptr && system->IsPlaying();
    });
}

void NoteParticle::SetBurstScale(float scale) {
    if (Mathf::Approximately(scale, burst_scale_)) {
        return;
    }
    burst_scale_ = scale;
    for (System& entry : systems_) {
        Engine::ParticleSystem* system = entry.system.Get();
        if (system == nullptr || !entry.scales_with_shape) {
            continue;
        }
        std::vector<Engine::ParticleBurst>& bursts = system->Bursts();
        // The live burst list may differ in length from the one recorded, so the shorter length
        // bounds both indexes.
        const std::size_t count = std::min(bursts.size(), entry.authored_counts.size());
        for (std::size_t i = 0; i < count; ++i) {
            const float scaled = static_cast<float>(entry.authored_counts[i]) * scale;
            // At least one particle survives: a count of 3 at scale 0.1 rounds to 0 and becomes 1.
            bursts[i].count = std::max(1, static_cast<int>(std::nearbyint(scaled)));
        }
    }
}

void NoteParticle::SetAlpha(float alpha) {
    alpha = Mathf::Clamp01(alpha);
    if (Mathf::Approximately(alpha, alpha_)) {
        return;
    }
    alpha_ = alpha;
    for (System& entry : systems_) {
        if (Engine::ParticleSystem* system = entry.system.Get()) {
            // An authored alpha of 0.8 at alpha 0.5 gives 0.4, and a later alpha of 1 restores
            // 0.8.
            Engine::Color color = entry.authored_color;
            color.a *= alpha;
            system->SetStartColor(color);
        }
    }
}

void NoteParticle::SetFlip(bool flip_x) {
    if (flip_x == flip_x_) {
        return;
    }
    flip_x_ = flip_x;
    for (System& entry : systems_) {
        if (Engine::ParticleSystemRenderer* renderer = entry.renderer.Get()) {
            renderer->SetFlipX(flip_x);
        }
    }
}

void NoteParticle::SetStyle(Engine::Material* material, int tiles_x, int tiles_y) {
    material_ = material;
    for (System& entry : systems_) {
        if (Engine::ParticleSystemRenderer* renderer = entry.renderer.Get()) {
            Engine::Material* wanted = material != nullptr ? material : entry.authored_material.Get();
            if (renderer->SharedMaterial() != wanted) {
                renderer->SetSharedMaterial(wanted);
            }
        }
    }
    for (System& entry : systems_) {
        Engine::ParticleSystem* system = entry.system.Get();
        if (system != nullptr && (system->TilesX() != tiles_x || system->TilesY() != tiles_y)) {
            system->SetTiles(tiles_x, tiles_y);
        }
    }
}

float NoteParticle::Remaining(double time_s) const {
    // With only looping systems the lifetime stays 0, and the division below must not run.
    if (!(lifetime_ > 0.0f)) {
        return 0.0f;
    }
    // Before the first MarkStarted the start time is minus infinity, which clamps to 0 here. With
    // a lifetime of 0.5 s, an age of 0.2 s gives 0.6.
    return Mathf::Clamp01(1.0f - static_cast<float>(time_s - start_time_) / lifetime_);
}

}  // namespace Lumivane::Gameplay::Particles

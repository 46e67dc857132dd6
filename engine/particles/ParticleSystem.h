#pragma once

// A CPU particle system: particles born by bursts at set times after Play (and optionally at a
// steady rate), from a point, a circle or a sphere around the object, flying outwards at the
// start speed with the start size, colour and lifetime, aging on scaled time times the
// simulation speed, and picking a texture-sheet tile by age. Particles live in the object's
// local space, so the object's scale scales where they start and how big they look. Play
// restarts emission (already living particles stay), Stop ends emission (and with clear, the
// particles too), Clear removes the particles only; IsPlaying holds while emitting or while any
// particle lives. The particle buffer is sized to MaxParticles once, so frames allocate nothing.
// Drawn by a renderer that reads Particles(). Main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1.0f;
    Color color = Color::White();
    // Seconds of simulation since birth, and in total.
    float age = 0.0f;
    float lifetime = 1.0f;
    // Texture-sheet tile index, counted left to right, top to bottom.
    int tile = 0;
};

struct ParticleBurst {
    // Seconds after Play.
    float time = 0.0f;
    int count = 1;
};

class ParticleSystem final : public Component {
  public:
    enum class ShapeType { Point, Circle, Sphere };

    // Seconds of one emission cycle; a looping system repeats it.
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool Looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    void SetPlayOnAwake(bool play) { play_on_awake_ = play; }
    float StartLifetime() const { return start_lifetime_; }
    void SetStartLifetime(float seconds) { start_lifetime_ = seconds; }
    void SetStartSpeed(float units_per_second) { start_speed_ = units_per_second; }
    void SetStartSize(float size) { start_size_ = size; }
    Color StartColor() const { return start_color_; }
    void SetStartColor(Color color) { start_color_ = color; }
    float SimulationSpeed() const { return simulation_speed_; }
    void SetSimulationSpeed(float speed) { simulation_speed_ = speed; }
    int MaxParticles() const { return max_particles_; }
    void SetMaxParticles(int count);

    // Particles per second while emitting (0: bursts only).
    void SetRateOverTime(float rate) { rate_over_time_ = rate; }
    std::vector<ParticleBurst>& Bursts() { return bursts_; }
    const std::vector<ParticleBurst>& Bursts() const { return bursts_; }

    void SetShape(ShapeType type, float radius) {
        shape_ = type;
        shape_radius_ = radius;
    }

    // Tiles of the texture sheet across and down; 1 × 1 uses the whole texture.
    int TilesX() const { return tiles_x_; }
    int TilesY() const { return tiles_y_; }
    void SetTiles(int tiles_x, int tiles_y);

    void Play();
    void Stop(bool clear = false);
    void Clear() { count_ = 0; }
    // Emits count particles now, emitting or not.
    void Emit(int count);
    bool IsPlaying() const { return emitting_ || count_ > 0; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return count_; }
    std::span<const Particle> Particles() const {
        return {particles_.data(), static_cast<std::size_t>(count_)};
    }

    // Advances by seconds of scaled time (before the simulation speed); Update does it per frame.
    void Simulate(float seconds);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    float Random01();
    Vector3 RandomDirection(Vector3& start);

    float duration_ = 1.0f;
    bool looping_ = false;
    bool play_on_awake_ = false;
    float start_lifetime_ = 1.0f;
    float start_speed_ = 1.0f;
    float start_size_ = 1.0f;
    Color start_color_ = Color::White();
    float simulation_speed_ = 1.0f;
    int max_particles_ = 64;
    float rate_over_time_ = 0.0f;
    std::vector<ParticleBurst> bursts_;
    ShapeType shape_ = ShapeType::Point;
    float shape_radius_ = 0.0f;
    int tiles_x_ = 1;
    int tiles_y_ = 1;

    std::vector<Particle> particles_;
    int count_ = 0;
    bool emitting_ = false;
    // Seconds into the current cycle, and the rate emission owed but not yet given.
    float cycle_time_ = 0.0f;
    float rate_debt_ = 0.0f;
    std::uint32_t random_state_ = 0x9E3779B9u;
};

}  // namespace Engine

/*
 * Simulates particles packed at the front of one buffer: the slots below count_ are alive, the
 * rest are free. Play starts an emission cycle, and each Update hands the frame's time to
 * Simulate, which first ages and moves the living and then emits what the bursts and the rate owe.
 * Births go through Emit, which drops whatever does not fit in the buffer.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"

namespace Engine {

void ParticleSystem::Awake() {
    particles_.resize(static_cast<std::size_t>(max_particles_));
}

void ParticleSystem::Start() {
    if (play_on_awake_)
        Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::SetMaxParticles(int count) {
    max_particles_ = std::max(count, 0);
    particles_.resize(static_cast<std::size_t>(max_particles_));
    // Shrinking cuts off the particles at the end of the buffer, so count_ must follow to stay
    // within it.
    count_ = std::min(count_, max_particles_);
}

void ParticleSystem::SetTiles(int tiles_x, int tiles_y) {
    tiles_x_ = std::max(tiles_x, 1);
    tiles_y_ = std::max(tiles_y, 1);
}

void ParticleSystem::Play() {
    // Play may come before Awake has sized the buffer, and Emit adds nothing to an empty one.
    if (particles_.size() != static_cast<std::size_t>(max_particles_))
        particles_.resize(static_cast<std::size_t>(max_particles_));
    emitting_ = true;
    cycle_time_ = 0.0f;
    rate_debt_ = 0.0f;
    // Bursts at time 0 come out at once, not a frame late.
    for (const ParticleBurst& burst : bursts_)
        if (burst.time <= 0.0f)
            Emit(burst.count);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear)
        Clear();
}

float ParticleSystem::Random01() {
    // xorshift32: deterministic per system, so a replayed effect looks the same.
    random_state_ ^= random_state_ << 13;
    random_state_ ^= random_state_ >> 17;
    random_state_ ^= random_state_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result lies in [0, 1) and cannot round
    // up to 1.
    return static_cast<float>(random_state_ >> 8) / static_cast<float>(1u << 24);
}

Vector3 ParticleSystem::RandomDirection(Vector3& start) {
    constexpr float kTwoPi = 6.28318530718f;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    if (shape_ == ShapeType::Circle || shape_ == ShapeType::Point) {
        const float angle = Random01() * kTwoPi;
        direction = {std::cos(angle), std::sin(angle), 0.0f};
    } else {
        // An even z with an even angle spreads directions evenly over the sphere; two even angles
        // would crowd them at the poles.
        const float z = Random01() * 2.0f - 1.0f;
        const float angle = Random01() * kTwoPi;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(angle), ring * std::sin(angle), z};
    }
    start = shape_ == ShapeType::Point ? Vector3{} : direction * (shape_radius_ * Random01());
    return direction;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && count_ < static_cast<int>(particles_.size()); ++i) {
        Particle& particle = particles_[static_cast<std::size_t>(count_++)];
        Vector3 start;
        const Vector3 direction = RandomDirection(start);
        particle.position = start;
        particle.velocity = direction * start_speed_;
        particle.size = start_size_;
        particle.color = start_color_;
        particle.age = 0.0f;
        // The floor keeps the lifetime above zero, as Simulate divides by it.
        particle.lifetime = std::max(start_lifetime_, 1e-4f);
        particle.tile = 0;
    }
}

void ParticleSystem::Simulate(float seconds) {
    const float dt = seconds * simulation_speed_;
    if (dt <= 0.0f)
        return;
    // Age and move; the dead are replaced by the last living particle.
    const int tiles = tiles_x_ * tiles_y_;
    for (int i = 0; i < count_;) {
        Particle& particle = particles_[static_cast<std::size_t>(i)];
        particle.age += dt;
        if (particle.age >= particle.lifetime) {
            // The index stays put, so the particle moved into this slot is aged in this same step.
            // Buffer order is not kept.
            particle = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        particle.position = particle.position + particle.velocity * dt;
        // With 8 tiles, a particle at half its lifetime shows tile 4. The cap guards against
        // rounding up to 8.
        particle.tile = std::min(
            static_cast<int>(particle.age / particle.lifetime * static_cast<float>(tiles)), tiles - 1);
        ++i;
    }
    if (!emitting_)
        return;
    const float previous = cycle_time_;
    cycle_time_ += dt;
    // The window excludes its start and includes its end, so a burst on a step's boundary is not
    // emitted twice. Bursts at time 0 fail this test and come from Play or from the wrap below.
    for (const ParticleBurst& burst : bursts_)
        if (burst.time > previous && burst.time <= cycle_time_)
            Emit(burst.count);
    if (rate_over_time_ > 0.0f) {
        // The fraction carries over: 10 per second over 0.25 s owes 2.5, so 2 are emitted and 0.5
        // waits.
        rate_debt_ += rate_over_time_ * dt;
        const int due = static_cast<int>(rate_debt_);
        rate_debt_ -= static_cast<float>(due);
        Emit(due);
    }
    if (cycle_time_ >= duration_) {
        if (looping_) {
            cycle_time_ -= duration_;
            for (const ParticleBurst& burst : bursts_)
                if (burst.time <= 0.0f)
                    Emit(burst.count);
        } else {
            emitting_ = false;
        }
    }
}

}  // namespace Engine

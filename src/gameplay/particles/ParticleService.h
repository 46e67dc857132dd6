#pragma once

// The hit, hold, flick and judgement-text effects of a play, from fixed rings of 20 pooled
// effects per kind, so a play creates no particle object. A burst is not repeated at the same
// spot (within 0.3 units) within 0.035 s, and bursts dim when other live bursts crowd around them.
// Holds keep one looping effect from their first report to the first tick without one.
//
// The static switch is the play controller's: it turns new effects off for a play. Switched off,
// nothing starts or moves, but effects already running still end: Tick still finishes flicks and
// lets go of holds that were not reported, and Clear still releases everything. Main thread only.

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/WeakHandle.h"
#include "gameplay/particles/NoteParticle.h"
#include "gameplay/runtime/ComponentPool.h"
#include "gameplay/runtime/Tween.h"
#include "gameplay/services/IParticleService.h"

namespace Engine {
class Transform;
}

namespace Lumivane::Gameplay::Particles {

// The look of one grade's judgement text: its sheet material (not owned; null shows no text) and
// the sheet's tiles.
struct JudgeParticleStyle {
    Engine::Material* material = nullptr;
    int tilesX = 1;
    int tilesY = 1;
};

enum class ParticleRing { Tap, Catch, HookFlick, HookPress, SlidePress, SlideHit, JudgeText };

// Scene data of the service: per ring a template carrying a NoteParticle and the parent of its
// instances (a ring without a template plays nothing), and the judgement-text style per grade.
struct ParticleServiceSetup {
    struct Ring {
        std::optional<Engine::ObjectTemplate> particle_template;
        Engine::Transform* parent = nullptr;
    };
    std::array<Ring, 7> rings;  // indexed by ParticleRing
    JudgeParticleStyle preciseJudgeParticle;
    JudgeParticleStyle erraticJudgeParticle;
    JudgeParticleStyle astrayJudgeParticle;
    JudgeParticleStyle errorJudgeParticle;

    Ring& operator[](ParticleRing ring) { return rings[static_cast<std::size_t>(ring)]; }
};

class ParticleService final : public Engine::Component, public IParticleService {
  public:
    static constexpr int kRingSize = 20;
    static constexpr float kDuplicateDistance = 0.3f;
    static constexpr double kDuplicateSeconds = 0.035;
    static constexpr float kCrowdDistance = 3.0f;
    static constexpr float kFlickSeconds = 0.2f;

    explicit ParticleService(ParticleServiceSetup setup);

    static bool Enabled() { return enabled_; }
    static void SetEnabled(bool enabled) { enabled_ = enabled; }
    static void ResetStatics() { enabled_ = true; }

    void Tick() override;
    void TapBurst(JudgeTypes grade,
                  Engine::Vector3 position,
                  Engine::Quaternion rotation,
                  Engine::Vector3 scale) override;
    void HookFlick(JudgeTypes grade, Engine::Vector3 from, Engine::Vector3 to) override;
    void JudgeText(JudgeTypes grade, Engine::Vector3 position) override;
    void Burst(JudgeTypes grade, Engine::Vector3 position) override;
    void HookPress(const Notes::HookNote& hook, Engine::Vector3 position) override;
    void CatchBurst(JudgeTypes grade,
                    Engine::Vector3 position,
                    Engine::Quaternion rotation,
                    Engine::Vector3 scale) override;
    void SlidePress(const Notes::SlideChainJudge& chain,
                    Engine::Vector3 position,
                    Engine::Quaternion rotation,
                    Engine::Vector3 scale) override;
    void SlideHit(const Notes::SlideNode& node,
                  Engine::Vector3 position,
                  Engine::Quaternion rotation,
                  Engine::Vector3 scale) override;
    void Clear() override;

    // The ring's instance i, for inspection; null when the ring is empty or the instance is gone.
    NoteParticle* RingItem(ParticleRing ring, int index) const;
    int HeldCount() const { return static_cast<int>(holds_.size()); }
    int FlickMoverCount() const { return static_cast<int>(movers_.size()); }

  protected:
    void Awake() override;

  private:
    using Pool = Runtime::ComponentPool<NoteParticle>;

    struct Hold {
        const void* key = nullptr;
        Engine::WeakHandle<NoteParticle> particle;
        bool reported = false;
    };
    struct FlickMover {
        Engine::WeakHandle<NoteParticle> particle;
        Runtime::Tween<Engine::Vector3> tween;
        float remaining = 0.0f;
    };

    static inline bool enabled_ = true;

    std::optional<Pool>& RingOf(ParticleRing ring) { return rings_[static_cast<std::size_t>(ring)]; }
    void BurstOn(ParticleRing ring,
                 Engine::Vector3 position,
                 Engine::Quaternion rotation,
                 Engine::Vector3 scale);
    float CrowdAlpha(Engine::Vector3 position, const NoteParticle* starting, double now) const;
    void Press(ParticleRing ring,
               const void* key,
               Engine::Vector3 position,
               Engine::Quaternion rotation,
               Engine::Vector3 scale);
    const JudgeParticleStyle* StyleFor(JudgeTypes grade) const;

    ParticleServiceSetup setup_;
    std::array<std::optional<Pool>, 7> rings_;
    std::vector<Hold> holds_;
    std::vector<FlickMover> movers_;
};

}  // namespace Lumivane::Gameplay::Particles

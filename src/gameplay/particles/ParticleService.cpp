/*
 * Turns judgement and hold events into restarts of pooled effects. Bursts go through BurstOn,
 * which filters repeats and dims crowded ones; holds go through Press, which keeps one effect per
 * key; a hook flick pairs its effect with a mover. Tick then advances the movers and ends the
 * holds that were not reported since the previous tick, so a held object has to be reported again
 * before each tick. Awake builds the rings from the setup, and until then the calls find no ring
 * and play nothing.
 */
#include "gameplay/particles/ParticleService.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/notes/JudgeGrader.h"
#include "gameplay/runtime/Easing.h"

namespace Lumivane::Gameplay::Particles {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// The rings that CrowdAlpha counts. They are the ones BurstOn is used with, and BurstOn is what
// records the key position and start time the crowd sum reads.
constexpr ParticleRing kBurstRings[] = {ParticleRing::Tap, ParticleRing::Catch, ParticleRing::SlideHit};

// This and ScaleVector are free functions because the flick tween is constructed with pointers to
// its add and scale operations.
Vector3 AddVectors(Vector3 a, Vector3 b) {
    return a + b;
}
Vector3 ScaleVector(float s, Vector3 v) {
    return v * s;
}

// A vanishing scale stands for unit scale; mirrored axes are made positive.
Vector3 EffectScale(Vector3 scale) {
    // The squared length is tested, so the limit is a length of 0.00001. A scale of (-1, 1, 1)
    // becomes (1, 1, 1), while a single zero axis beside a normal one stays zero.
    if (scale.SqrMagnitude() < 1e-10f) {
        return Vector3::One();
    }
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}

void Place(NoteParticle& particle, Vector3 position, Quaternion rotation, Vector3 scale) {
    Engine::Transform& transform = particle.GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    transform.SetLocalScale(scale);
}

}  // namespace

ParticleService::ParticleService(ParticleServiceSetup setup) : setup_(std::move(setup)) {
    // Room for a full ring of each of the two hold kinds, hook and slide. The vectors can still
    // grow past what is reserved.
    holds_.reserve(2 * kRingSize);
    movers_.reserve(kRingSize);
}

void ParticleService::Awake() {
    for (std::size_t i = 0; i < rings_.size(); ++i) {
        const ParticleServiceSetup::Ring& ring = setup_.rings[i];
        // A ring without a template stays an empty optional, which is why users of a ring test it
        // before taking an item.
        if (ring.particle_template) {
            rings_[i].emplace(*ring.particle_template, ring.parent, kRingSize);
        }
    }
}

NoteParticle* ParticleService::RingItem(ParticleRing ring, int index) const {
    const std::optional<Pool>& pool = rings_[static_cast<std::size_t>(ring)];
    return pool && index >= 0 && index < pool->Count() ? pool->Item(index) : nullptr;
}

void ParticleService::Tick() {
    const float dt = Engine::Time::DeltaTime();
    for (FlickMover& mover : movers_) {
        NoteParticle* particle = mover.particle.Get();
        if (particle == nullptr) {
            continue;
        }
        particle->GetTransform().SetPosition(mover.tween.Advance(dt));
        // The effect is moved before the time is counted down, so the last tick still places it.
        // At 0.016 s per tick a 0.2 s flick ends on its 13th tick.
        mover.remaining -= dt;
        if (mover.remaining <= 0.0f) {
            particle->StopAndClear();
            // The entry stays in the list; its empty handle marks it as free for the next
            // HookFlick.
            mover.particle = nullptr;
        }
    }
    // Walked from the back so that removal can move the last entry into the freed slot.
    for (std::size_t i = holds_.size(); i-- > 0;) {
        Hold& hold = holds_[i];
        // A report buys one tick: this tick clears the flag, and the next one ends the hold unless
        // Press has set it again.
        if (hold.reported) {
            hold.reported = false;
            continue;
        }
        if (NoteParticle* particle = hold.particle.Get()) {
            particle->StopAndClear();
        }
        // The entry moved in comes from a higher index and was already handled in this pass, so it
        // is not skipped. For the last index the entry is assigned to itself and then popped.
        hold = holds_.back();
        holds_.pop_back();
    }
}

void ParticleService::TapBurst(JudgeTypes grade, Vector3 position, Quaternion rotation, Vector3 scale) {
    if (enabled_ && !Judgement::JudgeGrader::IsMiss(grade)) {
        BurstOn(ParticleRing::Tap, position, rotation, EffectScale(scale));
    }
}

void ParticleService::HookFlick(JudgeTypes grade, Vector3 from, Vector3 to) {
    if (!enabled_ || Judgement::JudgeGrader::IsMiss(grade)) {
        return;
    }
    std::optional<Pool>& ring = RingOf(ParticleRing::HookFlick);
    NoteParticle* particle = ring ? ring->Next() : nullptr;
    if (particle == nullptr) {
        return;
    }
    // Equal x counts as leftwards. A rightward flick is both turned half a turn about the up axis
    // and flipped in its renderers.
    const bool rightwards = from.x < to.x;
    Place(*particle, from, rightwards ? Quaternion::AngleAxis(180.0f, Vector3::Up()) : Quaternion::Identity(),
          Vector3::One());
    particle->SetFlip(rightwards);
    // The ring can hand back an effect that is still running, so it is cleared before it starts
    // again.
    particle->StopAndClear();
    particle->Play();

    // A mover is free when its handle is empty, whether Tick or Clear released it or its effect is
    // gone.
    auto free_mover = std::find_if(movers_.begin(), movers_.end(),
                                   [](const FlickMover& mover) { return !mover.particle.IsAlive(); });
    if (free_mover == movers_.end()) {
        movers_.push_back({nullptr, Runtime::Tween<Vector3>(&AddVectors, &ScaleVector), 0.0f});
        // Growing the vector may reallocate and invalidate iterators, so the position is taken
        // again.
        free_mover = movers_.end() - 1;
    }
    free_mover->particle = particle;
    free_mover->tween.WithEasing(&Runtime::Easing::QuadOut).Restart(from, to, kFlickSeconds);
    free_mover->remaining = kFlickSeconds;
}

void ParticleService::JudgeText(JudgeTypes grade, Vector3 position) {
    if (!enabled_) {
        return;
    }
    const JudgeParticleStyle* style = StyleFor(grade);
    // Tested before the ring is asked for an effect, so a grade without text does not use up a
    // slot.
    if (style == nullptr || style->material == nullptr) {
        return;
    }
    std::optional<Pool>& ring = RingOf(ParticleRing::JudgeText);
    NoteParticle* particle = ring ? ring->Next() : nullptr;
    if (particle == nullptr) {
        return;
    }
    particle->GetTransform().SetPosition(position + Vector3::Up());
    particle->GetTransform().SetRotation(Quaternion::Identity());
    particle->SetStyle(style->material, style->tilesX, style->tilesY);
    particle->StopAndClear();
    particle->Play();
}

void ParticleService::Burst(JudgeTypes grade, Vector3 position) {
    if (enabled_ && !Judgement::JudgeGrader::IsMiss(grade)) {
        // Shares the Tap ring with TapBurst, so a burst from one also suppresses or reuses a
        // nearby burst from the other.
        BurstOn(ParticleRing::Tap, position, Quaternion::Identity(), Vector3::One());
    }
}

void ParticleService::HookPress(const Notes::HookNote& hook, Vector3 position) {
    if (enabled_) {
        Press(ParticleRing::HookPress, &hook, position, Quaternion::Identity(), Vector3::One());
    }
}

void ParticleService::CatchBurst(JudgeTypes grade, Vector3 position, Quaternion rotation, Vector3 scale) {
    if (enabled_ && !Judgement::JudgeGrader::IsMiss(grade)) {
        BurstOn(ParticleRing::Catch, position, rotation, EffectScale(scale));
    }
}

void ParticleService::SlidePress(const Notes::SlideChainJudge& chain,
                                 Vector3 position,
                                 Quaternion rotation,
                                 Vector3 scale) {
    if (enabled_) {
        Press(ParticleRing::SlidePress, &chain, position, rotation, EffectScale(scale));
    }
}

void ParticleService::SlideHit(const Notes::SlideNode&,
                               Vector3 position,
                               Quaternion rotation,
                               Vector3 scale) {
    if (enabled_) {
        BurstOn(ParticleRing::SlideHit, position, rotation, EffectScale(scale));
    }
}

void ParticleService::Clear() {
    for (Hold& hold : holds_) {
        if (NoteParticle* particle = hold.particle.Get()) {
            particle->StopAndClear();
        }
    }
    holds_.clear();
    for (FlickMover& mover : movers_) {
        if (NoteParticle* particle = mover.particle.Get()) {
            particle->StopAndClear();
        }
        // Holds are dropped outright, but mover entries are kept with empty handles so that
        // HookFlick can reuse them.
        mover.particle = nullptr;
    }
}

void ParticleService::BurstOn(ParticleRing ring_kind, Vector3 position, Quaternion rotation, Vector3 scale) {
    std::optional<Pool>& ring = RingOf(ring_kind);
    if (!ring) {
        return;
    }
    const double now = Engine::Time::TimeSeconds();
    NoteParticle* near = nullptr;
    // Looks for the first effect of this ring that is still live close to the position. Squared
    // distances are compared, so the 0.3 limit becomes 0.09.
    for (int i = 0; i < ring->Count() && near == nullptr; ++i) {
        NoteParticle* candidate = ring->Item(i);
        if (candidate != nullptr && candidate->Remaining(now) > 0.0f &&
            (candidate->KeyPosition() - position).SqrMagnitude() <= kDuplicateDistance * kDuplicateDistance) {
            near = candidate;
        }
    }
    // A nearby burst 0.02 s old swallows the new one. One that is 0.1 s old is restarted instead,
    // so a spot hit repeatedly does not spread over several ring items.
    if (near != nullptr && now - near->StartTime() < kDuplicateSeconds) {
        return;
    }
    NoteParticle* particle = near != nullptr ? near : ring->Next();
    if (particle == nullptr) {
        return;
    }
    Place(*particle, position, rotation, scale);
    // The burst scale is a single number, and the x axis supplies it.
    particle->SetBurstScale(scale.x);
    particle->SetAlpha(CrowdAlpha(position, particle, now));
    particle->StopAndClear();
    particle->Play();
    // Stored for later calls: the repeat search and CrowdAlpha both read this position and time.
    particle->MarkStarted(position, now);
}

// Sums the other live bursts, each weighted by closeness, remaining life and its own alpha, so
// faded neighbours count for less. The effect about to start is left out, as a restarted one would
// otherwise dim itself.
float ParticleService::CrowdAlpha(Vector3 position, const NoteParticle* starting, double now) const {
    float crowd = 0.0f;
    for (ParticleRing ring_kind : kBurstRings) {
        const std::optional<Pool>& ring = rings_[static_cast<std::size_t>(ring_kind)];
        if (!ring) {
            continue;
        }
        for (int i = 0; i < ring->Count(); ++i) {
            const NoteParticle* other = ring->Item(i);
            if (other == nullptr || other == starting) {
                continue;
            }
            const float remaining = other->Remaining(now);
            const float distance = Vector3::Distance(other->KeyPosition(), position);
            if (remaining > 0.0f && distance < kCrowdDistance) {
                crowd +=
                    (1.0f - distance / kCrowdDistance) * Engine::Mathf::Clamp01(remaining) * other->Alpha();
            }
        }
    }
    // A crowd of up to 0.5 costs nothing and one of 1.3 or more reaches the floor of 0.2. One
    // fresh, opaque burst 0.6 units away weighs 0.8 and gives an alpha of 0.7.
    return std::clamp(1.5f - crowd, 0.2f, 1.0f);
}

void ParticleService::Press(ParticleRing ring_kind,
                            const void* key,
                            Vector3 position,
                            Quaternion rotation,
                            Vector3 scale) {
    // The key is only compared as an address and not dereferenced. The first report starts the
    // effect; later ones just move it.
    auto hold = std::find_if(holds_.begin(), holds_.end(), [key](const Hold& h) { return h.key == key; });
    if (hold == holds_.end()) {
        std::optional<Pool>& ring = RingOf(ring_kind);
        NoteParticle* particle = ring ? ring->Next() : nullptr;
        // No hold is recorded without an effect, so the next report for this key tries again.
        if (particle == nullptr) {
            return;
        }
        particle->StopAndClear();
        particle->Play();
        holds_.push_back({key, particle, false});
        hold = holds_.end() - 1;
    }
    hold->reported = true;
    if (NoteParticle* particle = hold->particle.Get()) {
        Place(*particle, position, rotation, scale);
    }
}

const JudgeParticleStyle* ParticleService::StyleFor(JudgeTypes grade) const {
    switch (grade) {
        case JudgeTypes::Precise:
            return &setup_.preciseJudgeParticle;
        case JudgeTypes::Erratic:
            return &setup_.erraticJudgeParticle;
        case JudgeTypes::Astray:
            return &setup_.astrayJudgeParticle;
        case JudgeTypes::Error:
            return &setup_.errorJudgeParticle;
        case JudgeTypes::UnJudged:
            break;
    }
    // UnJudged and any value outside the enum end here, and JudgeText then shows nothing. The
    // other results point into setup_ and live as long as the service.
    return nullptr;
}

}  // namespace Lumivane::Gameplay::Particles

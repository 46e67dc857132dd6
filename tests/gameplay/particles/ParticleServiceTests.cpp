#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/particles/ParticleService.h"

namespace Lumivane::Gameplay::Particles {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Judgement::JudgeTypes;

// An effect of one CPU particle system drawn with the given material: a burst of 10 that scales
// with the shape, half a second of life, or looping for the holds.
Engine::ObjectTemplate EffectTemplate(std::string name, Engine::Material* material, bool looping = false) {
    return Engine::ObjectTemplate("Tests/" + name, [name, material, looping]() -> Engine::GameObject& {
        Engine::GameObject& root = Engine::GameObject::Create(name);
        Engine::ParticleSystem& system = root.AddComponent<Engine::ParticleSystem>();
        system.SetStartLifetime(0.5f);
        system.SetLooping(looping);
        system.SetStartColor({1.0f, 1.0f, 1.0f, 0.8f});
        system.Bursts().push_back({0.0f, 10});
        root.AddComponent<Engine::ParticleSystemRenderer>().SetSharedMaterial(material);
        root.AddComponent<NoteParticle>().AddSystem(system, true);
        return root;
    });
}

class ParticleServiceTest : public Engine::Testing::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        ParticleService::ResetStatics();
        shader_ = &Engine::Shader::Create("Tests/Particle", {Engine::ShaderPass{}}, 3000);
        authored_ = &Engine::Material::Create(shader_, "Authored");
        sheet_ = &Engine::Material::Create(shader_, "Precise Sheet");
        Engine::GameObject& root = Engine::GameObject::Create("Particles");
        ParticleServiceSetup setup;
        for (ParticleRing ring : {ParticleRing::Tap, ParticleRing::Catch, ParticleRing::HookFlick,
                                  ParticleRing::SlideHit, ParticleRing::JudgeText}) {
            setup[ring] = {EffectTemplate("Burst", authored_), &root.GetTransform()};
        }
        setup[ParticleRing::HookPress] = {EffectTemplate("Hold", authored_, true), &root.GetTransform()};
        setup[ParticleRing::SlidePress] = {EffectTemplate("Hold", authored_, true), &root.GetTransform()};
        setup.preciseJudgeParticle = {sheet_, 2, 3};
        service_ = &root.AddComponent<ParticleService>(std::move(setup));
        Frames(1);  // frame time 1/60 s from here on
    }
    void TearDown() override {
        ParticleService::ResetStatics();
        Engine::Object::Destroy(service_->GetGameObject());
        Frames(1);
        Engine::Object::DestroyImmediate(*sheet_);
        Engine::Object::DestroyImmediate(*authored_);
        Engine::Object::DestroyImmediate(*shader_);
        CoreTest::TearDown();
    }

    NoteParticle& Item(ParticleRing ring, int index) { return *service_->RingItem(ring, index); }
    int Started(ParticleRing ring) {
        int count = 0;
        for (int i = 0; i < ParticleService::kRingSize; ++i)
            count += std::isfinite(Item(ring, i).StartTime()) ? 1 : 0;
        return count;
    }
    // The tap particle started last (each case runs on a frame of its own).
    NoteParticle& LastTap() {
        NoteParticle* last = &Item(ParticleRing::Tap, 0);
        for (int i = 1; i < ParticleService::kRingSize; ++i) {
            if (Item(ParticleRing::Tap, i).StartTime() > last->StartTime())
                last = &Item(ParticleRing::Tap, i);
        }
        return *last;
    }
    void Tap(Vector3 at, Vector3 scale = Vector3::One()) {
        service_->TapBurst(JudgeTypes::Precise, at, Quaternion::Identity(), scale);
    }

    Engine::Shader* shader_ = nullptr;
    Engine::Material* authored_ = nullptr;
    Engine::Material* sheet_ = nullptr;
    ParticleService* service_ = nullptr;
};

// Bursts within 0.3 units and 0.035 s of a live one are dropped; a little further apart they are
// two; later at the same spot the same particle restarts.
TEST_F(ParticleServiceTest, DuplicateBurstsAreSuppressed) {
    struct Case {
        const char* name;
        float apart;
        int frames_between;  // 60 per second
        int started;
        bool second_restarts_first;
    };
    const Case cases[] = {
        {"0.3 apart, same frame", 0.3f, 0, 1, false},
        {"0.3 apart, 0.017 s later", 0.3f, 1, 1, false},
        {"0.31 apart", 0.31f, 0, 2, false},
        {"same spot, 0.05 s later", 0.0f, 3, 1, true},
    };
    for (const Case& c : cases) {
        Frames(60);  // every earlier burst has died
        const int before = Started(ParticleRing::Tap);
        Tap({1, 0, 5});
        NoteParticle& first = LastTap();
        const double first_start = first.StartTime();
        Frames(c.frames_between);
        Tap({1 + c.apart, 0, 5});
        EXPECT_EQ(Started(ParticleRing::Tap) - before, c.started) << c.name;
        EXPECT_EQ(first.StartTime() > first_start, c.second_restarts_first) << c.name;
    }
}

// Alpha falls with the live bursts around: 1 alone, 0.5 on a fresh burst, 0.2 on two; a
// neighbour 1.5 units away counts half.
TEST_F(ParticleServiceTest, CrowdedBurstsDim) {
    struct Case {
        const char* name;
        bool catch_burst;
        bool slide_hit;
        float neighbour_distance;
        float alpha;
    };
    const Case cases[] = {
        {"alone", false, false, 0.0f, 1.0f},
        {"on a catch burst", true, false, 0.0f, 0.5f},
        {"on a catch and a slide hit", true, true, 0.0f, 0.2f},
        {"catch and slide hit 1.5 away", true, true, 1.5f, 0.75f},
    };
    Notes::SlideNode node;
    float x = 0.0f;
    for (const Case& c : cases) {
        x += 20.0f;  // away from the cases before
        const Vector3 neighbour{x + c.neighbour_distance, 0, 0};
        if (c.catch_burst)
            service_->CatchBurst(JudgeTypes::Precise, neighbour, Quaternion::Identity(), Vector3::One());
        if (c.slide_hit)
            service_->SlideHit(node, neighbour, Quaternion::Identity(), Vector3::One());
        Tap({x, 0, 0});
        NoteParticle& tap = LastTap();
        EXPECT_NEAR(tap.Alpha(), c.alpha, 1e-4f) << c.name;
        const auto& system = *tap.GetComponent<Engine::ParticleSystem>();
        EXPECT_NEAR(system.StartColor().a, 0.8f * c.alpha, 1e-4f) << c.name;
        Frames(1);
    }
}

// A vanishing scale is unit scale, a mirrored one positive; the burst count follows scale x.
TEST_F(ParticleServiceTest, BurstScale) {
    Tap({0, 0, 0}, {0, 0, 0});
    Tap({10, 0, 0}, {-2, 1, -0.5f});
    NoteParticle& unit = Item(ParticleRing::Tap, 0);
    NoteParticle& doubled = Item(ParticleRing::Tap, 1);
    EXPECT_EQ(unit.GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(doubled.GetTransform().LocalScale(), (Vector3{2, 1, 0.5f}));
    EXPECT_EQ(doubled.GetComponent<Engine::ParticleSystem>()->Bursts()[0].count, 20);
    EXPECT_TRUE(doubled.GetComponent<Engine::ParticleSystem>()->IsPlaying());
    // Misses give nothing.
    service_->TapBurst(JudgeTypes::Error, {20, 0, 0}, Quaternion::Identity(), Vector3::One());
    service_->Burst(JudgeTypes::UnJudged, {30, 0, 0});
    EXPECT_EQ(Started(ParticleRing::Tap), 2);
}

// A hold keeps one looping effect while it is reported each tick, loses it on the first tick
// without a report, and a later report starts a fresh one.
TEST_F(ParticleServiceTest, HoldsLiveWhileReported) {
    Notes::HookNote hook;
    Notes::SlideChainJudge chain;
    service_->HookPress(hook, {1, 0, 0});
    service_->SlidePress(chain, {2, 0, 0}, Quaternion::Identity(), {0, 0, 0});
    NoteParticle& hook_glow = Item(ParticleRing::HookPress, 0);
    EXPECT_EQ(service_->HeldCount(), 2);
    service_->Tick();
    service_->HookPress(hook, {1, 0, 3});
    service_->Tick();
    EXPECT_EQ(service_->HeldCount(), 1);  // the slide was not reported
    EXPECT_TRUE(Item(ParticleRing::SlidePress, 0).IsFinished());
    EXPECT_FALSE(hook_glow.IsFinished());
    EXPECT_EQ(hook_glow.GetTransform().Position(), (Vector3{1, 0, 3}));
    service_->Tick();
    EXPECT_EQ(service_->HeldCount(), 0);
    EXPECT_TRUE(hook_glow.IsFinished());
    service_->HookPress(hook, {1, 0, 4});
    EXPECT_FALSE(Item(ParticleRing::HookPress, 1).IsFinished());
}

// A flick glides from its start to its end in 0.2 s with a quadratic ease-out, facing the way it
// goes (its renderers flipped when it goes right), then stops; its mover is reused by the next
// flick.
TEST_F(ParticleServiceTest, FlickMovesAndEnds) {
    service_->HookFlick(JudgeTypes::Precise, {0, 0, 0}, {4, 0, 0});
    NoteParticle& flick = Item(ParticleRing::HookFlick, 0);
    EXPECT_TRUE(flick.FlipX());
    EXPECT_TRUE(flick.GetComponent<Engine::ParticleSystemRenderer>()->FlipX());
    for (int i = 0; i < 6; ++i)  // 0.1 s at 60 ticks per second: half way, three quarters there
        service_->Tick();
    EXPECT_NEAR(flick.GetTransform().Position().x, 3.0f, 1e-3f);
    EXPECT_FALSE(flick.IsFinished());
    for (int i = 0; i < 7; ++i)
        service_->Tick();
    EXPECT_NEAR(flick.GetTransform().Position().x, 4.0f, 1e-4f);
    EXPECT_TRUE(flick.IsFinished());
    service_->HookFlick(JudgeTypes::Precise, {4, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(Item(ParticleRing::HookFlick, 1).FlipX());
    EXPECT_FALSE(Item(ParticleRing::HookFlick, 1).GetComponent<Engine::ParticleSystemRenderer>()->FlipX());
    EXPECT_EQ(service_->FlickMoverCount(), 1);
}

// Judgement texts take their grade's sheet, which their renderers draw with; a grade without one
// shows nothing. Without a style material a particle draws with its template's own again.
TEST_F(ParticleServiceTest, JudgeTextTakesTheGradeStyle) {
    service_->JudgeText(JudgeTypes::Erratic, {0, 0, 0});
    EXPECT_TRUE(Item(ParticleRing::JudgeText, 0).IsFinished());
    service_->JudgeText(JudgeTypes::Precise, {3, 0, 0});
    NoteParticle& text = Item(ParticleRing::JudgeText, 0);
    EXPECT_EQ(text.StyleMaterial(), sheet_);
    auto* renderer = text.GetComponent<Engine::ParticleSystemRenderer>();
    EXPECT_EQ(renderer->SharedMaterial(), sheet_);
    EXPECT_EQ(text.GetComponent<Engine::ParticleSystem>()->TilesX(), 2);
    EXPECT_EQ(text.GetComponent<Engine::ParticleSystem>()->TilesY(), 3);
    EXPECT_EQ(text.GetTransform().Position(), (Vector3{3, 1, 0}));
    EXPECT_FALSE(text.IsFinished());
    text.SetStyle(nullptr, 1, 1);
    EXPECT_EQ(renderer->SharedMaterial(), authored_);
}

// Switched off, nothing new starts, but running holds and flicks still end and Clear still lets
// go of them.
TEST_F(ParticleServiceTest, SwitchedOffStartsNothingButStillEnds) {
    Notes::HookNote held;
    Notes::HookNote cleared;
    service_->HookPress(held, {1, 0, 0});
    service_->HookFlick(JudgeTypes::Precise, {0, 0, 0}, {4, 0, 0});
    ParticleService::SetEnabled(false);
    Tap({0, 0, 0});
    service_->HookPress(cleared, {2, 0, 0});
    service_->JudgeText(JudgeTypes::Precise, {0, 0, 0});
    EXPECT_EQ(Started(ParticleRing::Tap), 0);
    EXPECT_TRUE(Item(ParticleRing::JudgeText, 0).IsFinished());
    EXPECT_EQ(service_->HeldCount(), 1);

    service_->Tick();
    service_->Tick();
    EXPECT_EQ(service_->HeldCount(), 0);
    EXPECT_TRUE(Item(ParticleRing::HookPress, 0).IsFinished());

    ParticleService::SetEnabled(true);
    service_->HookPress(held, {1, 0, 0});
    ParticleService::SetEnabled(false);
    service_->Clear();
    EXPECT_EQ(service_->HeldCount(), 0);
    EXPECT_TRUE(Item(ParticleRing::HookPress, 1).IsFinished());
    EXPECT_TRUE(Item(ParticleRing::HookFlick, 0).IsFinished());
}

}  // namespace
}  // namespace Lumivane::Gameplay::Particles

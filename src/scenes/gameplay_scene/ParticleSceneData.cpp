/*
 * Describes the gameplay scene's particle effects as plain data and turns that data into
 * templates, pool parents and materials for the particle service. Setup makes the materials first,
 * then pairs each entry of Effects() with the ring at the same index in kRings. A template keeps
 * its own copy of the description and builds the particle systems only when it is run, taking
 * materials from the shared, weakly held set; that set therefore has to be alive at that later
 * time too.
 */
#include "scenes/gameplay_scene/ParticleSceneData.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleRenderFeature.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

namespace Particles = Gameplay::Particles;
using Particles::ParticleRing;

constexpr std::string_view kPackage = "Lumivane";

// The textures the effects draw with, in the order of kTextureLocations.
enum class Sheet { Spark, Ring, JudgePrecise, JudgeErratic, JudgeAstray, JudgeError };
constexpr std::array<std::string_view, 6> kTextureLocations = {
    "Particles/Spark",        "Particles/Ring",        "Particles/JudgePrecise",
    "Particles/JudgeErratic", "Particles/JudgeAstray", "Particles/JudgeError"};
// Word sheets and the ring play four tiles over a particle's life.
constexpr int kSheetTiles = 2;

// The process-wide particle materials, one per texture; remade when one has been destroyed.
struct ParticleAssets {
    std::array<Engine::WeakHandle<Engine::Material>, kTextureLocations.size()> materials;

    bool Complete() const {
        for (const auto& material : materials)
            if (material.Get() == nullptr)
                return false;
        return true;
    }
};

ParticleAssets& Assets() {
    static ParticleAssets assets;
    return assets;
}

// Dereferences the handle without a test, so MakeAssets must have run and the material must still
// be alive.
Engine::Material& MaterialOf(Sheet sheet) {
    return *Assets().materials[static_cast<std::size_t>(sheet)].Get();
}

// Fills only the empty slots, so materials that survived stay the same objects for whoever still
// uses them. A missing texture throws part way through; the slots filled before it stay filled,
// and the next call carries on with the rest.
void MakeAssets() {
    ParticleAssets& assets = Assets();
    if (assets.Complete())
        return;
    Engine::Shader& shader = Engine::ParticleRenderFeature::NoteParticleShader();
    for (std::size_t i = 0; i < kTextureLocations.size(); ++i) {
        if (assets.materials[i].Get() != nullptr)
            continue;
        const std::string_view location = kTextureLocations[i];
        const std::string file = Engine::Resources::PackageFile(kPackage, location, "Texture2D");
        if (file.empty())
            throw Engine::InvalidDataException("The main package has no texture \"" + std::string(location) +
                                               "\" under " + Engine::Resources::Root() + ".");
        Engine::Texture2D& texture = Engine::Texture2D::LoadPng(location, file);
        Engine::Material& material = Engine::Material::Create(&shader, location);
        material.SetMainTexture(&texture);
        assets.materials[i] = material;
    }
}

// One particle system of an effect.
struct SystemSpec {
    const char* name;
    Sheet sheet;
    Engine::Color color;
    float size;
    float speed;     // units per second, outwards from the shape
    float lifetime;  // s
    int burst;       // particles at Play; 0 for none
    float rate;      // particles per second while a looping system plays
    float radius;    // of the sphere they start in
    bool tiled;      // plays the 2 × 2 sheet
    // Handed on to NoteParticle::AddSystem; of the effects below, only the sparks of HitBurst set
    // it.
    bool scales_with_shape;
};

struct EffectSpec {
    const char* location;
    const char* name;
    bool looping;
    std::vector<SystemSpec> systems;
};

// The particle cap set here covers the number alive at once, rate times lifetime, with 4 to spare:
// 30 per second living 0.12 s is 3.6, cut to 3, so the cap is 7. A burst counts four times over,
// so 10 sparks give 44.
void AddSystem(Engine::GameObject& root,
               Particles::NoteParticle& particle,
               const SystemSpec& spec,
               bool looping) {
    Engine::GameObject& object = Engine::GameObject::Create(spec.name, &root.GetTransform());
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.SetLooping(looping);
    // A one-shot system runs for exactly one particle lifetime, enough for a burst at time 0 to
    // play out. The looping specs below have no burst, only a rate, so their one-second cycle has
    // no visible beat.
    system.SetDuration(looping ? 1.0f : spec.lifetime);
    system.SetStartLifetime(spec.lifetime);
    system.SetStartSpeed(spec.speed);
    system.SetStartSize(spec.size);
    system.SetStartColor(spec.color);
    system.SetShape(spec.radius > 0.0f ? Engine::ParticleSystem::ShapeType::Sphere
                                       : Engine::ParticleSystem::ShapeType::Point,
                    spec.radius);
    if (spec.burst > 0)
        system.Bursts().push_back({0.0f, spec.burst});
    system.SetRateOverTime(spec.rate);
    if (spec.tiled)
        system.SetTiles(kSheetTiles, kSheetTiles);
    // Room for bursts scaled up by wide notes.
    system.SetMaxParticles(spec.burst * 4 + static_cast<int>(spec.rate * spec.lifetime) + 4);
    object.AddComponent<Engine::ParticleSystemRenderer>().SetSharedMaterial(&MaterialOf(spec.sheet));
    particle.AddSystem(system, spec.scales_with_shape);
}

// The lambda captures spec by value, so it does not depend on the caller's object. The copy still
// holds plain pointers for the names, which must therefore be string literals or live as long as
// the template.
Engine::ObjectTemplate EffectTemplate(const EffectSpec& spec) {
    return Engine::ObjectTemplate(spec.location, [spec]() -> Engine::GameObject& {
        Engine::GameObject& root = Engine::GameObject::Create(spec.name);
        auto& particle = root.AddComponent<Particles::NoteParticle>();
        for (const SystemSpec& system : spec.systems)
            AddSystem(root, particle, system, spec.looping);
        return root;
    });
}

// A hit: a widening ring and a spray of sparks whose count follows the note's width.
EffectSpec HitBurst(const char* location,
                    const char* name,
                    Engine::Color color,
                    float ring_size,
                    int sparks) {
    // Mixes 45 % of the colour with 55 % white, so channels from 0 to 1 stay in that range.
    // kTapColor's red 0.45 becomes 0.7525 and its green 0.88 becomes 0.946; its alpha of 0.9 is
    // replaced by 1.
    const Engine::Color spark_color{0.55f + 0.45f * color.r, 0.55f + 0.45f * color.g, 0.55f + 0.45f * color.b,
                                    1.0f};
    return {location,
            name,
            false,
            {{"Ring", Sheet::Ring, color, ring_size, 0.0f, 0.3f, 1, 0.0f, 0.0f, true, false},
             {"Sparks", Sheet::Spark, spark_color, 0.3f, 3.5f, 0.35f, sparks, 0.0f, 0.15f, false, true}}};
}

// A held note: a glow that keeps shedding small sparks while it is reported.
EffectSpec Hold(const char* location, const char* name, Engine::Color color) {
    // With no burst, both systems live off their rate. A glow particle starts about every 0.033 s
    // and lasts 0.12 s, so three or four overlap and read as one steady light, which is gone 0.12
    // s after emission ends.
    return {location,
            name,
            true,
            {{"Glow", Sheet::Spark, color, 1.1f, 0.0f, 0.12f, 0, 30.0f, 0.0f, false, false},
             {"Sparks", Sheet::Spark, color, 0.22f, 1.6f, 0.3f, 0, 24.0f, 0.2f, false, false}}};
}

constexpr Engine::Color kTapColor{0.45f, 0.88f, 1.0f, 0.9f};
constexpr Engine::Color kCatchColor{1.0f, 0.82f, 0.35f, 0.9f};
constexpr Engine::Color kSlideColor{1.0f, 0.5f, 0.78f, 0.9f};
constexpr Engine::Color kHookColor{0.7f, 0.55f, 1.0f, 0.9f};

// Position matters, as Setup matches entries with kRings by index alone. An initialiser with fewer
// than seven entries would still compile and leave the last ones with null names. The judgement
// text takes the precise sheet as its starting material.
const std::array<EffectSpec, 7>& Effects() {
    static const std::array<EffectSpec, 7> effects = {
        HitBurst("Gameplay/Particles/Tap Burst", "Tap Burst", kTapColor, 2.2f, 10),
        HitBurst("Gameplay/Particles/Catch Burst", "Catch Burst", kCatchColor, 1.8f, 8),
        EffectSpec{"Gameplay/Particles/Hook Flick",
                   "Hook Flick",
                   false,
                   {{"Glow", Sheet::Spark, kHookColor, 1.4f, 0.0f, 0.25f, 1, 0.0f, 0.0f, false, false},
                    {"Sparks", Sheet::Spark, kHookColor, 0.25f, 2.5f, 0.3f, 8, 0.0f, 0.2f, false, false}}},
        Hold("Gameplay/Particles/Hook Press", "Hook Press", kHookColor),
        Hold("Gameplay/Particles/Slide Press", "Slide Press", kSlideColor),
        HitBurst("Gameplay/Particles/Slide Hit", "Slide Hit", kSlideColor, 1.5f, 6),
        EffectSpec{"Gameplay/Particles/Judgement Text",
                   "Judgement Text",
                   false,
                   {{"Word", Sheet::JudgePrecise, Engine::Color::White(), 2.6f, 0.0f, 0.45f, 1, 0.0f, 0.0f,
                     true, false}}},
    };
    return effects;
}

// The rings in the order of Effects().
constexpr std::array<ParticleRing, 7> kRings = {
    ParticleRing::Tap,        ParticleRing::Catch,    ParticleRing::HookFlick, ParticleRing::HookPress,
    ParticleRing::SlidePress, ParticleRing::SlideHit, ParticleRing::JudgeText};

}  // namespace

Particles::ParticleServiceSetup ParticleSceneData::Setup(Engine::Transform& effects_root) {
    // Comes first because the MaterialOf calls at the end dereference the handles it fills.
    MakeAssets();
    Particles::ParticleServiceSetup setup;
    Engine::Transform& parent = Engine::GameObject::Create("Particles", &effects_root).GetTransform();
    for (std::size_t i = 0; i < kRings.size(); ++i) {
        const EffectSpec& effect = Effects()[i];
        Engine::Transform& ring_parent = Engine::GameObject::Create(effect.name, &parent).GetTransform();
        // Only the parent exists after this; the effect itself is built later, when the template's
        // factory is called.
        setup[kRings[i]] = {EffectTemplate(effect), &ring_parent};
    }
    // All judgements share the one word effect above, so each supplies its own material together
    // with the tile counts of its sheet.
    setup.preciseJudgeParticle = {&MaterialOf(Sheet::JudgePrecise), kSheetTiles, kSheetTiles};
    setup.erraticJudgeParticle = {&MaterialOf(Sheet::JudgeErratic), kSheetTiles, kSheetTiles};
    setup.astrayJudgeParticle = {&MaterialOf(Sheet::JudgeAstray), kSheetTiles, kSheetTiles};
    setup.errorJudgeParticle = {&MaterialOf(Sheet::JudgeError), kSheetTiles, kSheetTiles};
    return setup;
}

}  // namespace Lumivane::Scenes::GameplayScene

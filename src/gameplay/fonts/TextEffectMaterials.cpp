/*
 * Chooses the material a label shares: the font's own, or a copy of it that carries the effect.
 * Apply asks DerivedMaterial, which looks in the cache and, when no live material is there, prunes
 * the cache, copies the font material, picks a shader and writes the effect's keywords and
 * properties. A single State holds the cache and the glow shader found among fallback fonts. It
 * refers to engine objects through weak handles, so every use has to check that the object still
 * exists.
 */
#include "gameplay/fonts/TextEffectMaterials.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/text/Font.h"
#include "engine/ui/FontMaterials.h"
#include "engine/ui/Label.h"

namespace Lumivane::Fonts {

namespace {

struct PropertyIds {
    int glow_color = Engine::Shader::PropertyToID("_GlowColor");
    int glow_offset = Engine::Shader::PropertyToID("_GlowOffset");
    int glow_inner = Engine::Shader::PropertyToID("_GlowInner");
    int glow_outer = Engine::Shader::PropertyToID("_GlowOuter");
    int glow_power = Engine::Shader::PropertyToID("_GlowPower");
    int outline_color = Engine::Shader::PropertyToID("_OutlineColor");
    int outline_width = Engine::Shader::PropertyToID("_OutlineWidth");
    int underlay_color = Engine::Shader::PropertyToID("_UnderlayColor");
    int underlay_offset_x = Engine::Shader::PropertyToID("_UnderlayOffsetX");
    int underlay_offset_y = Engine::Shader::PropertyToID("_UnderlayOffsetY");
    int underlay_dilate = Engine::Shader::PropertyToID("_UnderlayDilate");
    int underlay_softness = Engine::Shader::PropertyToID("_UnderlaySoftness");
};

// Built at the first call and not at program start, so no shader lookup runs during static
// initialisation. Later calls reuse the same ids.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

// Compares the effect with TextEffect's own equality, under which NaN equals NaN. With plain float
// comparison an effect holding a NaN would never find its entry and would get a new material at
// every call.
struct Key {
    std::int64_t font_material;
    TextEffect effect;
    friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept {
        const std::size_t seed = std::hash<TextEffect>{}(key.effect);
        return seed ^ (std::hash<std::int64_t>{}(key.font_material) + 0x9e3779b97f4a7c15ULL + (seed << 6) +
                       (seed >> 2));
    }
};

struct Entry {
    // Kept beside the key because the instance id there cannot tell whether the material still
    // exists.
    Engine::WeakHandle<Engine::Material> font_material;
    Engine::WeakHandle<Engine::Material> derived;
};

struct State {
    std::unordered_map<Key, Entry, KeyHash> cache;
    Engine::WeakHandle<Engine::Shader> glow_shader;
};

State& GetState() {
    static State state;
    return state;
}

// A shader supports glow when its materials have a glow colour, set or by default.
bool SupportsGlow(const Engine::Material& material) {
    const int id = Ids().glow_color;
    if (material.HasProperty(id))
        return true;
    // Only there to receive the default; the answer is whether the shader has one, not what it is.
    Engine::Vector4 value;
    const Engine::Shader* shader = material.GetShader();
    return shader != nullptr && shader->TryGetDefault(id, value);
}

// Depth first through the fallback fonts; each font is looked at once, so cycles end.
Engine::Shader* SearchFallbacks(Engine::Font& font, std::vector<const Engine::Font*>& visited) {
    for (Engine::Font* fallback : font.FallbackFonts()) {
        if (fallback == nullptr || std::find(visited.begin(), visited.end(), fallback) != visited.end())
            continue;
        // Marked before descending. If A falls back to B and B to A, the search from A looks at B,
        // finds A already listed and ends with null.
        visited.push_back(fallback);
        Engine::Material& material = Engine::FontMaterials::MaterialFor(*fallback);
        if (SupportsGlow(material))
            return material.GetShader();
        if (Engine::Shader* shader = SearchFallbacks(*fallback, visited))
            return shader;
    }
    return nullptr;
}

Engine::Shader* GlowShaderFor(Engine::Font& font, const Engine::Material& font_material) {
    // The font's own shader comes first and is not remembered, so state.glow_shader only ever
    // holds one found through fallbacks.
    if (SupportsGlow(font_material))
        return font_material.GetShader();
    State& state = GetState();
    if (Engine::Shader* shader = state.glow_shader.Get())
        return shader;
    std::vector<const Engine::Font*> visited{&font};
    // The text system has no global fallback list beside the fonts' own lists.
    if (Engine::Shader* shader = SearchFallbacks(font, visited)) {
        // From now on this shader serves every font whose own shader lacks glow, whichever font
        // started the search.
        state.glow_shader = shader;
        return shader;
    }
    Engine::Log::Warning("[Lumivane Fonts] Neither " + font.Name() +
                         " nor its fallbacks use a shader with glow; only outline and underlay will show.");
    return nullptr;
}

void Prune(State& state) {
    std::erase_if(state.cache, [](const auto& item) {
        const Entry& entry = item.second;
        Engine::Material* derived = entry.derived.Get();
        // An entry stays only while both materials live. If just the derived one is left, no
        // lookup should reach it again, so it is destroyed with its entry.
        if (entry.font_material.IsAlive() && derived != nullptr)
            return false;
        if (derived != nullptr)
            Engine::Object::Destroy(*derived);
        return true;
    });
}

Engine::Material& DerivedMaterial(Engine::Font& font,
                                  Engine::Material& font_material,
                                  const TextEffect& effect) {
    State& state = GetState();
    const Key key{font_material.InstanceId(), effect};
    if (auto found = state.cache.find(key); found != state.cache.end()) {
        // An entry can outlive its material. In that case the code falls through, Prune drops the
        // stale entry and a new one is stored under the same key.
        if (Engine::Material* material = found->second.derived.Get())
            return *material;
    }
    // Runs only when a material has to be made, so a cache hit costs one lookup and no sweep.
    Prune(state);

    Engine::Material& material =
        Engine::Material::CreateCopy(font_material, font_material.Name() + " (Effect)");
    // With no glow shader to be had, the copy keeps the font material's shader.
    if (Engine::Shader* shader = GlowShaderFor(font, font_material))
        material.SetShader(shader);
    const PropertyIds& ids = Ids();
    // A part that is off is not written, so the copy keeps what the font material has for it. Its
    // fields still count in the key: two effects that differ only in the power of an invisible
    // glow get separate materials.
    if (effect.HasGlow()) {
        material.EnableKeyword("GLOW_ON");
        material.SetColor(ids.glow_color, effect.glowColor);
        material.SetFloat(ids.glow_offset, effect.glowOffset);
        material.SetFloat(ids.glow_inner, effect.glowInner);
        material.SetFloat(ids.glow_outer, effect.glowOuter);
        material.SetFloat(ids.glow_power, effect.glowPower);
    }
    if (effect.HasOutline()) {
        // Our distance-field shader draws an outline only under its keyword, glow or not.
        material.EnableKeyword("OUTLINE_ON");
        material.SetColor(ids.outline_color, effect.outlineColor);
        material.SetFloat(ids.outline_width, effect.outlineWidth);
    }
    if (effect.HasUnderlay()) {
        material.EnableKeyword("UNDERLAY_ON");
        material.SetColor(ids.underlay_color, effect.underlayColor);
        material.SetFloat(ids.underlay_offset_x, effect.underlayOffset.x);
        material.SetFloat(ids.underlay_offset_y, effect.underlayOffset.y);
        material.SetFloat(ids.underlay_dilate, effect.underlayDilate);
        material.SetFloat(ids.underlay_softness, effect.underlaySoftness);
    }
    state.cache[key] = {&font_material, &material};
    return material;
}

}  // namespace

void TextEffectMaterials::Apply(Engine::Label* label, const TextEffect& effect) {
    if (label == nullptr || label->GetFont() == nullptr)
        return;
    Engine::Font& font = *label->GetFont();
    Engine::Material& font_material = Engine::FontMaterials::MaterialFor(font);
    // IsNone looks at what would show, not at whether all fields are zero: a glow of alpha 0 with
    // a power of 1 still selects the font's own material.
    Engine::Material* target =
        effect.IsNone() ? &font_material : &DerivedMaterial(font, font_material, effect);
    // Avoids calling the setter when the label already reports the wanted material.
    if (label->SharedMaterial() == target)
        return;
    // Null is the label's way of saying "the font's own".
    label->SetSharedMaterial(target == &font_material ? nullptr : target);
}

void TextEffectMaterials::ResetStatics() {
    State& state = GetState();
    // The property ids live in a static of their own and are kept.
    state.cache.clear();
    state.glow_shader.Reset();
}

std::size_t TextEffectMaterials::CacheSizeForTesting() {
    // Counts stale entries too, until the next Prune removes them.
    return GetState().cache.size();
}

}  // namespace Lumivane::Fonts

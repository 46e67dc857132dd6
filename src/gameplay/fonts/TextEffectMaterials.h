#pragma once

// Turns a label's text effect into the material the label is drawn with: the font's own material
// for an effect that is none, otherwise one derived from it with the effect's keywords and
// properties, cached per (font material, effect). When the font's own shader has no glow, derived
// materials take a glow-capable shader found among the font's fallbacks (searched once for the
// whole program). Entries whose font material or derived material is gone are dropped, and their
// derived material destroyed, the next time a material is made. Not for labels that manage their
// material themselves. Main thread only.

#include <cstddef>

#include "gameplay/fonts/TextEffect.h"

namespace Engine {
class Label;
}

namespace Lumivane::Fonts {

class TextEffectMaterials {
  public:
    // Nothing without a label or without a font on it.
    static void Apply(Engine::Label* label, const TextEffect& effect);

    // Forgets the cache and the glow shader found so far, before a run's first scene.
    static void ResetStatics();

    static std::size_t CacheSizeForTesting();
};

}  // namespace Lumivane::Fonts

/*
 * Picks a colour for the difficulty in a switch and hands it to GlowOf, which fixes every other
 * glow parameter, so the presets differ in colour alone.
 */
#include "global/rating/DifficultyTextEffects.h"

#include <cstdint>

#include "engine/math/Color32.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::Json::Entity::LevelMetadata::LevelDifficulty;

Fonts::TextEffect GlowOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const Engine::Color color = Engine::Color32(red, green, blue, 255).ToColor();
    return Fonts::TextEffect::Glow(color, 1.0f, 0.25f, 0.7f, 0.02f);
}

}  // namespace

Fonts::TextEffect DifficultyTextEffects::ForDifficulty(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Illusion:
            return GlowOf(57, 130, 213);
        case LevelDifficulty::Reality:
            return GlowOf(216, 182, 0);
        case LevelDifficulty::Veritas:
            return GlowOf(207, 50, 20);
        case LevelDifficulty::Insane:
            return GlowOf(138, 68, 68);
        // Listed instead of a default case, so a compiler that checks enum switches can report a
        // new difficulty without a colour. Stray values skip the switch and reach the same return.
        case LevelDifficulty::Null:
            break;
    }
    return Fonts::TextEffect::None();
}

}  // namespace Lumivane::GlobalManager

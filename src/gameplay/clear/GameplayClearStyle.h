#pragma once
// The settings of one clear banner (one per kind, editable in the scene data), its duration and
// the clear rule that picks a banner from the score's counts. Plain value; any thread.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "gameplay/clear/GameplayClearKind.h"

namespace Lumivane::Gameplay::Clear {

struct GameplayClearStyle {
    struct ClearResult {
        bool clear = false;
        GameplayClearKind kind = GameplayClearKind::FullCombo;
    };

    // Two words joined by a space; the first space splits them.
    std::string label = "CLEAR TEXT";
    Engine::Color tint{1.0f, 1.0f, 1.0f, 0.765f};
    // Seconds from Play to timeline time 0.
    float startDelay = 0.708333f;
    // Timeline seconds per real second.
    float playbackSpeed = 1.0f;
    // Word positions in pixels of a 1920 x 1080 canvas.
    Engine::Vector2 prefixEnd{676.23f, 540.75f};
    Engine::Vector2 suffixStart{963.33f, 540.0f};
    Engine::Vector2 suffixEnd{1145.83f, 540.0f};
    float settledScale = 0.88f;
    float displacement = 10.0f;
    float raysExposure = 5.0f;
    // Also sets the source texture's height.
    float raysLength = 320.0f;
    float raysCoreLength = 8.0f;
    float raysAmount = 0.3f;
    float raysChromatic = 0.5f;
    bool blueRays = false;
    float raysNoise = 1.0f;
    float colorNoise = 1.0f;
    float crossBlurRadius = 500.0f;
    float glowRadius = 500.0f;
    float glowExposure = 5.0f;
    float glowSpread = 0.33f;
    float glowDownsample = 0.8f;

    // The first word always starts from the canvas centre, slightly below the line.
    static constexpr Engine::Vector2 kPrefixStart{960.0f, 540.75f};

    // Clear exactly when there are notes, all were judged, health is left and none was an Error;
    // the kind is computed either way.
    static ClearResult TryGetClearKind(int total,
                                       int judged,
                                       int errors,
                                       int erratic,
                                       int astray,
                                       float health);

    // Seconds from Play until the banner hides.
    float Duration() const;
    // Timeline seconds at elapsed real seconds since Play.
    float TimelineTime(float elapsed) const;
};

}  // namespace Lumivane::Gameplay::Clear

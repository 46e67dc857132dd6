#pragma once

// A timed text of the tutorial: shown from Start to End (chart milliseconds) with optional fades,
// its text a localisation key, anchored on the screen or in the play field. Plain data; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/tutorial/TutorialAnchorSpace.h"

namespace Lumivane::Utilities::Json::Entity::TutorialMetadata {

using Gameplay::Tutorial::TutorialAnchorSpace;

struct TutorialMessageItem {
    std::int32_t Start = 0;               // ms
    std::int32_t End = 0;                 // ms
    std::optional<std::int32_t> FadeIn;   // ms
    std::optional<std::int32_t> FadeOut;  // ms
    std::string TextKey;
    TutorialAnchorSpace Space = TutorialAnchorSpace::Screen;
    std::optional<std::vector<float>> Position;
    std::optional<std::vector<float>> Offset;
};

}  // namespace Lumivane::Utilities::Json::Entity::TutorialMetadata

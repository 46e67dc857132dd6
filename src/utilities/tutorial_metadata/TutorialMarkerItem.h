#pragma once

// A timed image of the tutorial: an image location of the main package shown from Start to End
// (chart milliseconds), anchored like a message, turned and scaled. Plain data; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "utilities/tutorial_metadata/TutorialMessageItem.h"

namespace Lumivane::Utilities::Json::Entity::TutorialMetadata {

struct TutorialMarkerItem {
    std::int32_t Start = 0;               // ms
    std::int32_t End = 0;                 // ms
    std::optional<std::int32_t> FadeIn;   // ms
    std::optional<std::int32_t> FadeOut;  // ms
    std::string ImagePath;
    TutorialAnchorSpace Space = TutorialAnchorSpace::Screen;
    std::optional<std::vector<float>> Position;
    std::optional<std::vector<float>> Offset;
    float Rotation = 0.0f;  // Degrees.
    float Scale = 1.0f;
};

}  // namespace Lumivane::Utilities::Json::Entity::TutorialMetadata

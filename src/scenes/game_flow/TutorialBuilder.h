#pragma once

// Turns the tutorial metadata into the TutorialScript of a tutorial play: every message whose
// text key the localisation knows, with its text, and every marker whose image was loaded, with
// their times moved by the chart's offset into chart time. Messages with an unknown key are left
// out with a warning; markers without an image are left out silently (their load was warned
// about when the images were prepared). Static; main thread only (it reads the localisation).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "gameplay/tutorial/TutorialItem.h"
#include "gameplay/tutorial/TutorialScript.h"
#include "utilities/tutorial_metadata/TutorialMetadataRoot.h"

namespace Lumivane::Scenes::GameFlow {

class TutorialBuilder {
  public:
    // Image location to loaded sprite, as the gameplay session keeps them.
    using Images = std::map<std::string, Engine::Sprite*, std::less<>>;

    static std::shared_ptr<const Gameplay::Tutorial::TutorialScript> Build(
        const Utilities::Json::Entity::TutorialMetadata::TutorialMetadataRoot& tutorial,
        const Images& images,
        std::int32_t chart_offset_ms);

    // The first three values as x, y, z; missing ones (or no array) are 0.
    static Engine::Vector3 ToVector3(const std::optional<std::vector<float>>& values);
    // Each fade that is given replaces the item's; an absent one keeps its default.
    static void ApplyFades(Gameplay::Tutorial::TutorialItem& item,
                           std::optional<std::int32_t> fade_in_ms,
                           std::optional<std::int32_t> fade_out_ms);
};

}  // namespace Lumivane::Scenes::GameFlow

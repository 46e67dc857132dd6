#pragma once

// The play screen's HUD under the gameplay canvas, in the canvas's 1920 x 1080 reference units:
// score and accuracy at the top right, the health bar at the top left, the combo at the top
// centre, and at the bottom left the difficulty over the song title, which scrolls in its clipped
// viewport when it is too long. The labels and the bar are handed to the services that show them.
// Main thread only, while the gameplay scene is being built.

#include <string_view>

namespace Engine {
class Transform;
}

namespace Lumivane::Gameplay {
namespace Score {
class ScoreService;
}
namespace Combo {
class ComboService;
}
namespace Hud {
class MetadataService;
}
}  // namespace Lumivane::Gameplay

namespace Lumivane::Scenes::GameplayScene {

class HudSceneData {
  public:
    static constexpr std::string_view kScoreName = "Score Text";
    static constexpr std::string_view kAccuracyName = "Accuracy Text";
    static constexpr std::string_view kHealthName = "Health Slider";
    static constexpr std::string_view kComboName = "Combo Text";
    static constexpr std::string_view kDifficultyName = "Difficulty Text";
    static constexpr std::string_view kTitleViewportName = "Song Title Viewport";
    static constexpr std::string_view kTitleName = "Song Title Text";

    // Makes the HUD under canvas (the gameplay canvas's transform) and wires it into the services.
    static void Populate(Engine::Transform& canvas,
                         Gameplay::Score::ScoreService& score,
                         Gameplay::Combo::ComboService& combo,
                         Gameplay::Hud::MetadataService& metadata);
};

}  // namespace Lumivane::Scenes::GameplayScene

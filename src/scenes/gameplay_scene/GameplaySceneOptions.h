#pragma once

// What the gameplay scene's data can be asked to build differently. Plain value.

namespace Lumivane::Scenes::GameplayScene {

struct GameplaySceneOptions {
    // The touch mode judges the mouse as one more pointer (TouchMouseJudgeHandler).
    bool mouse_judge = false;
};

}  // namespace Lumivane::Scenes::GameplayScene

#pragma once
// A tutorial image (arrow, hand, frame) with its rotation and uniform scale. Plain data; any thread.
#include "gameplay/tutorial/TutorialItem.h"

namespace Engine {
class Sprite;
}

namespace Lumivane::Gameplay::Tutorial {

class TutorialMarker : public TutorialItem {
  public:
    // Null: the marker never shows.
    Engine::Sprite* Sprite() const { return sprite_; }
    void SetSprite(Engine::Sprite* sprite) { sprite_ = sprite; }
    // Degrees about the screen normal.
    float RotationDegrees() const { return rotation_degrees_; }
    void SetRotationDegrees(float degrees) { rotation_degrees_ = degrees; }
    float Scale() const { return scale_; }
    void SetScale(float scale) { scale_ = scale; }

  private:
    Engine::Sprite* sprite_ = nullptr;
    float rotation_degrees_ = 0.0f;
    float scale_ = 1.0f;
};

}  // namespace Lumivane::Gameplay::Tutorial

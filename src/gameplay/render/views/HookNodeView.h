#pragma once

// The view of a pooled hook node: a single sprite for a hold ending, or a link of two side sprites
// and a line between them for a flick ending across lanes, tinted white with an alpha. Its sprite
// renderers never draw themselves: while the view is enabled it is registered with the render
// service's long-note batch, which writes their sprites into the merged long-note mesh. Main
// thread only.

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"

namespace Engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {

enum class HookNodeType { Head, Tail, Flick };
enum class FlickDirection { Left, Right };

class LongNoteMeshBuilder;

class HookNodeView final : public Engine::Component {
  public:
    Engine::WeakHandle<Engine::GameObject> Single;
    Engine::WeakHandle<Engine::GameObject> Link;
    Engine::WeakHandle<Engine::SpriteRenderer> SingleNodeSpriteRenderer;
    Engine::WeakHandle<Engine::SpriteRenderer> LinkNodeLeftSpriteRenderer;
    Engine::WeakHandle<Engine::SpriteRenderer> LinkNodeRightSpriteRenderer;
    Engine::WeakHandle<Engine::SpriteRenderer> LinkNodeLineSpriteRenderer;
    Engine::WeakHandle<Engine::Sprite> flickEndSprite;

    void SetHead();
    void SetTail();
    // width in lanes; show_end puts the flick-end sprite on the side the flick goes to.
    void SetFlick(int width, FlickDirection direction, bool show_end);
    // Throws ArgumentOutOfRangeException when no layout was set.
    void SetAlpha(float alpha);
    void ResetVisual();
    HookNodeType Layout() const { return layout_; }
    float Alpha() const { return alpha_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowSingle(bool single);

    Engine::WeakHandle<Engine::Sprite> default_link_sprite_;
    Engine::WeakHandle<LongNoteMeshBuilder> batch_;
    HookNodeType layout_ = HookNodeType::Tail;
    bool laid_out_ = false;
    float alpha_ = -1.0f;
};

}  // namespace Lumivane::Gameplay::Render

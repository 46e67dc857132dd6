#pragma once

// The view of a pooled slide node: a tip or a mid child, tinted through the shader user value of
// every mesh renderer of the shown child (packed 8-bit RGBA, red lowest). A tint equal to the last
// one is not written again. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "gameplay/notes/SlideStates.h"

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {

class SlideNodeView final : public Engine::Component {
  public:
    Engine::WeakHandle<Engine::GameObject> Tip;
    Engine::WeakHandle<Engine::GameObject> Mid;

    void SetTip();
    void SetMid();
    // Throws ArgumentOutOfRangeException for a layout other than Tip or Mid.
    void SetTint(float r, float g, float b, float a);
    void SetAlpha(float a) { SetTint(1.0f, 1.0f, 1.0f, a); }
    void ResetTint();
    // Writes of the packed tint so far (for tests of the unchanged-tint rule).
    int TintWritesForTesting() const { return tint_writes_; }

  protected:
    void Awake() override;

  private:
    void Collect();
    static void Write(const std::vector<Engine::MeshRenderer*>& renderers, std::uint32_t packed);

    Notes::SlideNodeType layout_ = Notes::SlideNodeType::Mid;
    bool laid_out_ = false;
    std::vector<Engine::MeshRenderer*> tip_renderers_;  // Children of this view's object.
    std::vector<Engine::MeshRenderer*> mid_renderers_;
    Engine::Color tint_ = Engine::Color::White();
    bool tint_set_ = false;
    int tint_writes_ = 0;
};

}  // namespace Lumivane::Gameplay::Render

#pragma once

// The base of the widgets a pointer operates (button, toggle, slider): whether it responds (its
// own switch and every canvas group above it), and the colour tint of its target graphic for the
// states normal, highlighted (pointer over it), pressed and disabled. The state is refreshed on
// every pointer event and each frame, so a group that turns interactable off shows at once.
// OnPressed and OnReleased report every pointer down and up that reaches it (interactable or not),
// for views that act while a press lasts. Main thread only.

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressed{0.78431374f, 0.78431374f, 0.78431374f, 1.0f};
    Color disabled{0.78431374f, 0.78431374f, 0.78431374f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own switch and every canvas group above it.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return target_graphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    SelectionState CurrentState() const;
    Event<>& OnPressed() { return on_pressed_; }
    Event<>& OnReleased() { return on_released_; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

  protected:
    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void Update() override { ApplyState(); }
    void ApplyState();

  private:
    bool interactable_ = true;
    bool pointer_inside_ = false;
    bool pointer_down_ = false;
    WeakHandle<Graphic> target_graphic_;
    ColorBlock colors_;
    Event<> on_pressed_;
    Event<> on_released_;
};

}  // namespace Engine

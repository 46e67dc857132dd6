#pragma once

// The sort panel of song select: one button per sort key (a second press of the current key flips
// the direction), the search field and a close button. It fades in when opened and out when
// closed, and shows the current key and direction. Main thread only.

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextField.h"

namespace Lumivane::Scenes::SongSelectScene {

class ScrollManager;

class SongSortPanel final : public Engine::Component {
  public:
    // Scene data. The four arrays are indexed by SongSortKey value and must each hold one entry
    // per key.
    struct Fields {
        float openDuration = 0.18f;
        float closeDuration = 0.12f;
        Engine::WeakHandle<ScrollManager> scrollManager;
        Engine::WeakHandle<Engine::TextField> searchInput;
        std::vector<Engine::WeakHandle<Engine::Button>> sortButtons;
        std::vector<Engine::WeakHandle<Engine::Graphic>> sortLabels;
        std::vector<Engine::WeakHandle<Engine::Graphic>> sortDecorations;
        std::vector<Engine::WeakHandle<Engine::Graphic>> orderIndicators;
        Engine::WeakHandle<Engine::Button> closeButton;
        Engine::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
        Engine::Color normalColor{0.41f, 0.4f, 0.39f, 1.0f};
        Engine::Color selectedDecorationColor{1.0f, 1.0f, 1.0f, 1.0f};
        Engine::Color normalDecorationColor{0.41f, 0.4f, 0.39f, 1.0f};
    };
    // Throws std::invalid_argument when an array is shorter than the number of sort keys, so a
    // scene with a missing entry fails where it is built.
    static void CheckFields(const Fields& fields);
    // Checks the fields (see CheckFields) before taking them.
    void SetFields(Fields fields);

    void Toggle();
    void Open();
    void Close();
    void Refresh();
    void OnSortButton(int index);

    bool IsClosing() const { return closing_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FadeIn(bool from_zero);
    void FadeOut(std::function<void()> then);
    void RestoreGroup();
    void Unsubscribe();

    Fields fields_;
    Engine::WeakHandle<Engine::CanvasGroup> group_;
    float captured_alpha_ = 1.0f;
    bool captured_interactable_ = true;
    bool captured_blocks_raycasts_ = true;
    Engine::TweenHandle tween_;
    bool closing_ = false;
    bool subscribed_ = false;
    Engine::EventHandlerId sort_changed_id_ = 0;
    Engine::EventHandlerId search_id_ = 0;
    Engine::EventHandlerId close_id_ = 0;
    std::vector<Engine::EventHandlerId> sort_button_ids_;
};

}  // namespace Lumivane::Scenes::SongSelectScene

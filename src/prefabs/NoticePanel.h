#pragma once

// A window showing one long plain text (the changelog notice) in a scroll view fitted to the
// screen, closed by pressing the backdrop. The text is shown as written: no markup is read, CR LF
// pairs become line breaks, and text beyond kMaxTextBytes is cut at a character boundary so an
// outsized download cannot stall the layout. Fades run on unscaled time. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Lumivane::Prefabs {

class NoticePanel final : public Engine::Component {
  public:
    static constexpr std::size_t kMaxTextBytes = 32 * 1024;

    // Scene data of the template; every part may be missing.
    struct Fields {
        Engine::WeakHandle<Engine::CanvasGroup> panelCanvasGroup;
        Engine::WeakHandle<Engine::RectTransform> window;
        Engine::WeakHandle<Engine::Button> backdropButton;
        Engine::WeakHandle<Engine::Label> contentText;
        // The scroll view's content, sized to the text's height.
        Engine::WeakHandle<Engine::RectTransform> scrollContent;
        float transitionDuration = 0.2f;  // s
    };

    explicit NoticePanel(Fields fields) : fields_(std::move(fields)) {}

    // Shows the text (see above), fits the window and fades in.
    void ShowText(std::string_view text);
    // Scales the window down, never up, so it fits inside its parent rectangle.
    void Fit();

    // The text as it is shown: CR LF pairs as LF, cut to kMaxTextBytes at a character boundary.
    static std::string PlainText(std::string_view text);

    bool IsClosing() const { return closing_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnBackdropPressed();

    Fields fields_;
    Engine::TweenHandle transition_;
    bool closing_ = false;
    Engine::EventHandlerId backdrop_click_ = 0;
};

}  // namespace Lumivane::Prefabs

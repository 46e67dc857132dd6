#pragma once

// A window showing one long plain text (the changelog notice) in a scroll view fitted to the
// screen, closed by pressing the backdrop. The text is shown as written: no markup is read, CR LF
// pairs and lone CRs become line feeds, bytes that are not well-formed UTF-8 become U+FFFD, and a
// text beyond kMaxTextBytes is cut after its last whole line that fits and ends in "…", so an
// outsized download cannot stall the layout. The text is laid out in blocks of kLinesPerBlock
// lines, one label each, and only the blocks near the viewport are active, so a long text costs
// the frames no more than the part on screen. Fades run on unscaled time. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    static constexpr std::size_t kLinesPerBlock = 40;

    // Scene data of the template; every part may be missing.
    struct Fields {
        Engine::WeakHandle<Engine::CanvasGroup> panelCanvasGroup;
        Engine::WeakHandle<Engine::RectTransform> window;
        Engine::WeakHandle<Engine::Button> backdropButton;
        // The first block's label, whose settings the other blocks copy.
        Engine::WeakHandle<Engine::Label> contentText;
        // The scroll view's content, sized to the text's height.
        Engine::WeakHandle<Engine::RectTransform> scrollContent;
        // The scroll view's visible rectangle; without it every block stays active.
        Engine::WeakHandle<Engine::RectTransform> viewport;
        float transitionDuration = 0.2f;  // s
    };

    explicit NoticePanel(Fields fields) : fields_(std::move(fields)) {}

    // Shows the text (see above), fits the window and fades in.
    void ShowText(std::string_view text);
    // Scales the window down, never up, so it fits inside its parent rectangle.
    void Fit();

    // The text as it is shown (see above), at most kMaxTextBytes long.
    static std::string PlainText(std::string_view text);

    bool IsClosing() const { return closing_; }
    // The labels of the text's blocks, first to last.
    const std::vector<Engine::WeakHandle<Engine::Label>>& Blocks() const { return blocks_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct BlockSpan {
        float top = 0.0f;  // canvas units down from the content's top
        float height = 0.0f;
    };

    void OnBackdropPressed();
    void LayOutBlocks(const std::string& plain);
    // Activates the blocks that lie within a viewport's height of the visible part.
    void ShowVisibleBlocks();

    Fields fields_;
    Engine::TweenHandle transition_;
    bool closing_ = false;
    Engine::EventHandlerId backdrop_click_ = 0;
    std::vector<Engine::WeakHandle<Engine::Label>> blocks_;
    std::vector<BlockSpan> spans_;
};

}  // namespace Lumivane::Prefabs

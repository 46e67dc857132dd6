#pragma once

// The start scene's changelog notice. When the scene opens it asks the game's web site for the
// newest released version ("/version") and, when that is newer than the running application,
// fetches the changelog in the player's language ("/changelog/" + "zh", "ja" or "en", falling back
// to English for a blank answer) and shows it in a notice panel. The notice button shows the
// changelog again at any time, without the version test. While a check runs the notice is not
// ready, and the start scene does not take the tap to start.
//
// The site is the base address set with SetSiteUrl: https, or plain http to this machine (the web
// layer's rule); any other address, or none, means no site, and the notice is ready at once.
// Requests time out after 10 s and send "Accept: text/plain"; a failed one is a warning and gives
// no text, so the check shows nothing. The component's destruction cancels the check. Main thread
// only.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "prefabs/NoticePanel.h"
#include "utilities/assets/AssetReference.h"

namespace Lumivane::Scenes::StartScene {

class StartSceneNotice final : public Engine::Component {
  public:
    static constexpr std::string_view kTemplateLocation = "Prefabs_Notice Panel";
    static constexpr std::chrono::milliseconds kRequestTimeout{10000};
    // Far above any real changelog; the panel shows only its first part (NoticePanel::PlainText).
    static constexpr std::size_t kMaxReplyBytes = 4 * 1024 * 1024;

    // Scene data.
    struct Fields {
        Engine::WeakHandle<Engine::Button> noticeButton;
    };

    explicit StartSceneNotice(Fields fields) : fields_(std::move(fields)) {}

    // The web site's base address; a refused or empty one means no site (with a warning for a
    // refused one).
    static void SetSiteUrl(std::string url);
    // The accepted base address, or empty.
    static const std::string& SiteUrl();
    // base and path joined by exactly one "/".
    static std::string JoinUrl(std::string_view base, std::string_view path);
    // Whether remote is a later version than local: both trimmed and read as major.minor with an
    // optional build and revision (missing ones count as 0); false when either does not read.
    static bool IsNewer(std::string_view remote, std::string_view local);
    // "zh" for "mandarin", "ja" for "japanese", "en" for anything else.
    static std::string_view LanguageCode(std::string_view language);

    // True when no check is running.
    bool IsReady() const { return ready_; }
    // The panel on screen, or null once it has closed.
    Prefabs::NoticePanel* ShownPanel() const { return shown_.Get(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnButtonClicked();
    void RunCheck(bool version_test);
    Engine::Task<void> CheckAsync(bool version_test, Engine::CancellationToken token);
    Engine::Task<void> ShowChangelogAsync(Engine::CancellationToken token);
    // The reply's text, or none after a warning.
    static Engine::Task<std::optional<std::string>> FetchAsync(std::string url,
                                                               Engine::CancellationToken token);
    void SetButtonInteractable(bool interactable);

    Fields fields_;
    bool ready_ = false;
    Engine::WeakHandle<Prefabs::NoticePanel> shown_;
    std::unique_ptr<Utilities::Assets::AssetReference<Engine::ObjectTemplate>> template_;
    Engine::EventHandlerId click_ = 0;
};

}  // namespace Lumivane::Scenes::StartScene

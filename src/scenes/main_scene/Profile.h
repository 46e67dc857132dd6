#pragma once

// The player widget of the main screen: the stored user name (shown as typed, never as markup),
// the player rating in the colours of its tier, the login button while signed out, and a short
// popup with the rating change the result screen announced. It follows the settings and rating
// changes of the UI event hub, the player rating's changes and the account's sign-in changes;
// signing out hides the rating panel and any popup at once. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameplay/fonts/TextEffect.h"
#include "global/rating/RatingTier.h"

namespace Lumivane::Scenes::MainScene {

class Profile final : public Engine::Component {
  public:
    // How the rating shows in one tier.
    struct RatingStyle {
        Engine::WeakHandle<Engine::Sprite> background;  // of the status bar; none leaves it as it is
        Engine::Color textColor;
        Fonts::TextEffect textEffect;
    };

    static constexpr Engine::Color Rgb(int r, int g, int b) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, 1.0f};
    }

    // Scene data.
    struct Fields {
        float ratingChangeFadeDuration = 0.3f;  // seconds of unscaled time
        float ratingChangeHoldDuration = 30.0f;
        Engine::WeakHandle<Engine::Label> ratingValue, userName;
        Engine::WeakHandle<Engine::Image> statusBar;
        Engine::WeakHandle<Engine::Button> loginButton;
        Engine::WeakHandle<Engine::GameObject> ratingPanel, ratingChangePanel;
        Engine::WeakHandle<Engine::Label> ratingChangeValue;
        RatingStyle notLoggedInStyle{{}, Rgb(158, 158, 158), {}};
        RatingStyle blueStyle{{}, Rgb(74, 184, 240), {}};
        RatingStyle greenStyle{{}, Rgb(92, 217, 74), {}};
        RatingStyle yellowGreenStyle{{}, Rgb(185, 226, 77), {}};
        RatingStyle yellowStyle{{}, Rgb(255, 226, 77), {}};
        RatingStyle goldStyle{{}, Rgb(255, 196, 77), {}};
        RatingStyle goldGlowStyle{{},
                                  Rgb(255, 215, 112),
                                  Fonts::TextEffect::Glow(Rgb(255, 176, 48), 1.0f, 0.25f, 0.7f, 0.02f)};
    };

    explicit Profile(Fields fields) : fields_(std::move(fields)) {}

    void RefreshUserName();
    void ShowRatingChange(float delta);
    void RefreshRating();
    void RefreshLogin();

    // Blue for any value outside the tiers.
    const RatingStyle& StyleFor(GlobalManager::RatingTier tier) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Engine::Task<void> StartAsync(Engine::CancellationToken cancellation);
    void HidePopup();
    Engine::CanvasGroup* PopupGroup();

    Fields fields_;
    Engine::WeakHandle<Engine::CanvasGroup> popup_group_;
    Engine::SequenceHandle popup_sequence_;
    Engine::EventHandlerId settings_handler_ = 0;
    Engine::EventHandlerId rating_change_handler_ = 0;
    Engine::EventHandlerId login_handler_ = 0;
    Engine::EventHandlerId rating_handler_ = 0;
    Engine::EventHandlerId session_handler_ = 0;
};

}  // namespace Lumivane::Scenes::MainScene

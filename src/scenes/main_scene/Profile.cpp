/*
 * Keeps the player widget in step with the account, the rating and the settings by redrawing the
 * affected part whenever one of them announces a change. The hub listeners last from Awake to
 * OnDestroy, while the rating and session listeners last from OnEnable to OnDisable, and OnEnable
 * redraws to catch up on what was missed. RefreshLogin ends in RefreshRating, so a sign-in change
 * updates the button, the panel and the colours together. The popup runs on its own tween
 * sequence, which ShowRatingChange replaces and HidePopup stops.
 */
#include "scenes/main_scene/Profile.h"

#include <cmath>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/tween/TweenRunner.h"
#include "gameplay/fonts/TextEffectMaterials.h"
#include "global/account/GlobalAccount.h"
#include "global/initializer/GlobalInitializer.h"
#include "global/player_rating/GlobalPlayerRating.h"
#include "global/rating/PlayerRatingFormula.h"
#include "global/settings/GlobalSettingsStore.h"
#include "prefabs/LoginWindow.h"
#include "utilities/events/RatingChangedEvent.h"
#include "utilities/events/SettingsChangedEvent.h"
#include "utilities/events/UiEventHub.h"

namespace Lumivane::Scenes::MainScene {
namespace {

using GlobalManager::GlobalAccount;
using GlobalManager::GlobalPlayerRating;
using GlobalManager::RatingTier;
using Utilities::Events::RatingChangedEvent;
using Utilities::Events::SettingsChangedEvent;
using Utilities::Events::UiEventHub;

// Half of the last decimal the popup shows: a change of 0.004 would read as +0.00.
constexpr float kSmallestShownChange = 0.005f;

}  // namespace

void Profile::Awake() {
    // The name is typed by the player: tags in it are shown, not obeyed.
    if (Engine::Label* name = fields_.userName.Get()) {
        Engine::TextSettings settings = name->Settings();
        settings.rich_text = false;
        name->SetSettings(settings);
    }
    UiEventHub& hub = UiEventHub::Instance();
    settings_handler_ = hub.AddListener<SettingsChangedEvent>([this] { RefreshUserName(); });
    // Stays registered while the widget is disabled, which is why ShowRatingChange checks for that
    // itself.
    rating_change_handler_ =
        hub.AddValueListener<RatingChangedEvent>([this](float delta) { ShowRatingChange(delta); });
    if (Engine::Button* login = fields_.loginButton.Get())
        login_handler_ = login->OnClick().Add([] { Prefabs::LoginWindow::Show(); });
}

void Profile::OnDestroy() {
    UiEventHub& hub = UiEventHub::Instance();
    // The listeners capture this, so they have to be gone before the component is.
    hub.RemoveListener<SettingsChangedEvent>(settings_handler_);
    hub.RemoveValueListener<RatingChangedEvent>(rating_change_handler_);
    if (Engine::Button* login = fields_.loginButton.Get())
        login->OnClick().Remove(login_handler_);
}

void Profile::OnEnable() {
    rating_handler_ = GlobalPlayerRating::AddRatingChanged([this](float) { RefreshRating(); });
    session_handler_ = GlobalAccount::AddSessionChanged([this] { RefreshLogin(); });
    RefreshUserName();
    HidePopup();
    // Redraws the rating too, so OnEnable needs no separate call for it.
    RefreshLogin();
}

void Profile::OnDisable() {
    GlobalPlayerRating::RemoveRatingChanged(rating_handler_);
    GlobalAccount::RemoveSessionChanged(session_handler_);
    // Stops the sequence as well as hiding the panel, so no popup from before reappears when the
    // widget is enabled again.
    HidePopup();
}

void Profile::Start() {
    StartAsync(GetCancellationTokenOnDestroy()).Forget();
}

// Fills in what OnEnable could not: RefreshUserName returns early until the global initialisation
// is done, so the name is drawn again after the wait. A cancel means the component is going away
// and is dropped without a log entry.
Engine::Task<void> Profile::StartAsync(Engine::CancellationToken cancellation) {
    try {
        co_await GlobalManager::GlobalInitializer::WaitUntilInitialized(cancellation);
        RefreshUserName();
        RefreshRating();
    } catch (const Engine::OperationCanceledException&) {
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
    }
}

void Profile::RefreshUserName() {
    // The label keeps its present text until the settings can be read; StartAsync calls again at
    // that point.
    if (!GlobalManager::GlobalInitializer::IsInitialized())
        return;
    if (Engine::Label* name = fields_.userName.Get())
        name->SetText(GlobalManager::GlobalSettingsStore::Instance().GetString(
            GlobalManager::GlobalSettingsStore::SettingsPrefs::UserName));
}

void Profile::RefreshLogin() {
    const bool signed_in = GlobalAccount::IsSignedIn();
    if (Engine::Button* login = fields_.loginButton.Get())
        login->GetGameObject().SetActive(!signed_in);
    if (Engine::GameObject* panel = fields_.ratingPanel.Get())
        panel->SetActive(signed_in);
    if (!signed_in)
        HidePopup();
    RefreshRating();
}

const Profile::RatingStyle& Profile::StyleFor(RatingTier tier) const {
    switch (tier) {
        case RatingTier::Green:
            return fields_.greenStyle;
        case RatingTier::YellowGreen:
            return fields_.yellowGreenStyle;
        case RatingTier::Yellow:
            return fields_.yellowStyle;
        case RatingTier::Gold:
            return fields_.goldStyle;
        case RatingTier::GoldGlow:
            return fields_.goldGlowStyle;
        default:
            return fields_.blueStyle;
    }
}

// Picks the style first, from the tier when signed in and from the signed-out style otherwise,
// then applies it to the bar and the label. The two are independent: a missing bar does not stop
// the label from being updated, nor the reverse.
void Profile::RefreshRating() {
    const float rating = GlobalPlayerRating::Rating();
    const RatingStyle& style = GlobalAccount::IsSignedIn()
                                   ? StyleFor(GlobalManager::PlayerRatingFormula::Tier(rating))
                                   : fields_.notLoggedInStyle;
    Engine::Image* bar = fields_.statusBar.Get();
    if (bar != nullptr && style.background.IsAlive())
        bar->SetSprite(style.background.Get());
    Engine::Label* value = fields_.ratingValue.Get();
    if (value == nullptr)
        return;
    // Without a rating the number is blanked instead of showing a made-up value; colour and effect
    // can wait, as there is no text to draw.
    if (!GlobalPlayerRating::HasRating()) {
        value->SetText("");
        return;
    }
    value->SetText(GlobalManager::PlayerRatingFormula::Format(rating));
    value->SetColor(style.textColor);
    Fonts::TextEffectMaterials::Apply(value, style.textEffect);
}

// Finds the group that fades the popup and remembers it, adding one to the panel if it has none.
// The result is null only when the panel itself is gone, so a caller that has checked the panel
// can use it directly.
Engine::CanvasGroup* Profile::PopupGroup() {
    if (Engine::CanvasGroup* group = popup_group_.Get())
        return group;
    Engine::GameObject* panel = fields_.ratingChangePanel.Get();
    if (panel == nullptr)
        return nullptr;
    Engine::CanvasGroup* group = panel->GetComponent<Engine::CanvasGroup>();
    if (group == nullptr)
        group = &panel->AddComponent<Engine::CanvasGroup>();
    popup_group_ = group;
    return group;
}

void Profile::ShowRatingChange(float delta) {
    Engine::GameObject* panel = fields_.ratingChangePanel.Get();
    Engine::Label* label = fields_.ratingChangeValue.Get();
    // The comparison is negated rather than written as less-than so that a NaN change is turned
    // away too: every comparison with NaN is false.
    if (panel == nullptr || label == nullptr || !IsActiveAndEnabled() || !GlobalAccount::IsSignedIn() ||
        !(std::fabs(delta) >= kSmallestShownChange))
        return;
    // The format has one part for each sign, so 0.25 reads +0.25 and -0.1 reads -0.10.
    label->SetText(Engine::NumberFormat::ToString(delta, "+0.00;-0.00"));
    // The previous popup has to stop before the alpha is reset, otherwise its tween would keep
    // writing to the same group and its closing callback would hide the new popup.
    popup_sequence_.Kill();
    Engine::CanvasGroup* group = PopupGroup();
    group->SetAlpha(0.0f);
    panel->SetActive(true);
    // The sequence belongs to the shared runner and not to the panel, so its callbacks hold weak
    // handles and do nothing once their target is destroyed.
    const Engine::WeakHandle<Engine::CanvasGroup> weak_group(group);
    const Engine::WeakHandle<Engine::GameObject> weak_panel(panel);
    const auto getter = [weak_group] { return weak_group.IsAlive() ? weak_group->Alpha() : 0.0f; };
    const auto setter = [weak_group](float alpha) {
        if (Engine::CanvasGroup* target = weak_group.Get())
            target->SetAlpha(alpha);
    };
    Engine::TweenRunner& runner = Engine::TweenRunner::Default();
    popup_sequence_ = runner.Sequence();
    popup_sequence_.SetUnscaled(true);
    // Fade in, hold, fade out, then switch the panel off. With the default durations that is 0.3 +
    // 30 + 0.3, or 30.6 seconds, and unscaled time keeps it running while the game's time scale is
    // 0.
    popup_sequence_.Append(runner.To(getter, setter, 1.0f, fields_.ratingChangeFadeDuration))
        .AppendInterval(fields_.ratingChangeHoldDuration)
        .Append(runner.To(getter, setter, 0.0f, fields_.ratingChangeFadeDuration))
        .AppendCallback([weak_panel] {
            if (Engine::GameObject* target = weak_panel.Get())
                target->SetActive(false);
        });
}

void Profile::HidePopup() {
    popup_sequence_.Kill();
    popup_sequence_ = {};
    // Switched off directly, without relying on the closing callback of the sequence that was just
    // killed. Also called when no popup is open, as on the first OnEnable.
    if (Engine::GameObject* panel = fields_.ratingChangePanel.Get())
        panel->SetActive(false);
}

}  // namespace Lumivane::Scenes::MainScene

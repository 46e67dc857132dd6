#include <gtest/gtest.h>

#include <string>

#include "global/player_rating/GlobalPlayerRating.h"
#include "global/settings/GlobalSettingsStore.h"
#include "scenes/main_scene/MainSceneTest.h"
#include "scenes/main_scene/Profile.h"
#include "utilities/events/RatingChangedEvent.h"
#include "utilities/events/SettingsChangedEvent.h"
#include "utilities/events/UiEventHub.h"

namespace Lumivane::Scenes::MainScene {
namespace {

using GlobalManager::GlobalAccount;
using GlobalManager::GlobalSettingsStore;
using Utilities::Events::RatingChangedEvent;
using Utilities::Events::UiEventHub;

// The widget with every field set, over the started-up game.
class ProfileTest : public Testing::MainSceneTest {
  protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        StartUp();
    }

    Profile& Make() {
        Engine::RectTransform& root = Rect("Profile");
        Profile::Fields fields;
        user_name_ = Rect("User Name", &root).GetGameObject().AddComponent<Engine::Label>();
        rating_ = Rect("Rating Value", &root).GetGameObject().AddComponent<Engine::Label>();
        login_ = Rect("Login", &root).GetGameObject().AddComponent<Engine::Button>();
        panel_ = Rect("Rating Panel", &root).GetGameObject();
        popup_ = Rect("Rating Change", &root).GetGameObject();
        change_ = Rect("Rating Change Value", &popup_->GetTransform())
                      .GetGameObject()
                      .AddComponent<Engine::Label>();
        fields.userName = user_name_;
        fields.ratingValue = rating_;
        fields.loginButton = login_;
        fields.ratingPanel = panel_;
        fields.ratingChangePanel = popup_;
        fields.ratingChangeValue = change_;
        Profile& profile = root.GetGameObject().AddComponent<Profile>(std::move(fields));
        Frames(2);
        return profile;
    }

    static void Announce(float delta) { UiEventHub::Instance().RaiseValue<RatingChangedEvent>(delta); }

    Engine::WeakHandle<Engine::Label> user_name_, rating_, change_;
    Engine::WeakHandle<Engine::Button> login_;
    Engine::WeakHandle<Engine::GameObject> panel_, popup_;
};

// The result screen's announcement reaches the widget through the hub: changes under 0.005 show
// nothing, others show signed with two decimals, and the popup is gone after 0.3 + 30 + 0.3 s.
TEST_F(ProfileTest, RatingChangePopup) {
    SignIn();
    Make();
    const struct {
        float delta;
        bool shown;
        const char* text;
    } cases[] = {{0.004f, false, ""}, {-0.0049f, false, ""}, {0.25f, true, "+0.25"}, {-0.5f, true, "-0.50"}};
    for (const auto& c : cases) {
        change_->SetText("");
        Announce(c.delta);
        Frames(1);
        EXPECT_EQ(popup_->ActiveSelf(), c.shown) << c.delta;
        EXPECT_EQ(change_->Text(), c.text) << c.delta;
    }
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "RatingChangedEvent hasn't been registered"));

    Frames(60 * 30 + 24);  // 30.4 s after the last announcement
    EXPECT_TRUE(popup_->ActiveSelf());
    Frames(24);
    EXPECT_FALSE(popup_->ActiveSelf());
}

// Signing out hides the rating panel and the popup at once, shows the login button and greys the
// rating; signed out, a rating change shows nothing, and the login button opens the login window.
TEST_F(ProfileTest, SigningOutHidesThePanelAndThePopup) {
    SignIn();
    Make();
    EXPECT_TRUE(panel_->ActiveSelf());
    EXPECT_FALSE(login_->GetGameObject().ActiveSelf());
    Announce(0.25f);
    Frames(30);
    ASSERT_TRUE(popup_->ActiveSelf());

    GlobalAccount::SignOut();
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_FALSE(popup_->ActiveSelf());
    EXPECT_TRUE(login_->GetGameObject().ActiveSelf());
    const Engine::Color grey = Profile::Rgb(158, 158, 158);
    EXPECT_EQ(rating_->GetColor().r, grey.r);
    EXPECT_EQ(rating_->GetColor().b, grey.b);
    Announce(0.25f);
    Frames(1);
    EXPECT_FALSE(popup_->ActiveSelf());

    login_->OnClick().Raise();
    FramesUntil([this] { return LoginWindow() != nullptr && LoginWindow()->IsActiveAndEnabled(); });
}

// The stored user name shows as typed, tags included, and follows a settings change.
TEST_F(ProfileTest, UserNameShowsAsTyped) {
    Make();
    EXPECT_EQ(user_name_->Text(), "Guest");
    const std::string typed = "<color=#ff0000>Ann</color>";
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(GlobalSettingsStore::SettingsPrefs::UserName, typed));
    UiEventHub::Instance().Raise<Utilities::Events::SettingsChangedEvent>();
    EXPECT_EQ(user_name_->Text(), typed);
    EXPECT_FALSE(user_name_->Settings().rich_text);
}

// Each tier takes its own colour; a value outside the tiers is blue.
TEST_F(ProfileTest, StylesByTier) {
    using GlobalManager::RatingTier;
    Profile& profile = Make();
    const struct {
        RatingTier tier;
        Engine::Color color;
    } cases[] = {{RatingTier::Blue, Profile::Rgb(74, 184, 240)},
                 {RatingTier::Green, Profile::Rgb(92, 217, 74)},
                 {RatingTier::YellowGreen, Profile::Rgb(185, 226, 77)},
                 {RatingTier::Yellow, Profile::Rgb(255, 226, 77)},
                 {RatingTier::Gold, Profile::Rgb(255, 196, 77)},
                 {RatingTier::GoldGlow, Profile::Rgb(255, 215, 112)},
                 {static_cast<RatingTier>(42), Profile::Rgb(74, 184, 240)}};
    for (const auto& c : cases) {
        const Profile::RatingStyle& style = profile.StyleFor(c.tier);
        EXPECT_EQ(style.textColor.r, c.color.r) << static_cast<int>(c.tier);
        EXPECT_EQ(style.textColor.g, c.color.g) << static_cast<int>(c.tier);
        EXPECT_EQ(style.textEffect.HasGlow(), c.tier == RatingTier::GoldGlow) << static_cast<int>(c.tier);
    }
}

}  // namespace
}  // namespace Lumivane::Scenes::MainScene

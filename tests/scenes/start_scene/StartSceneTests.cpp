#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestSupport.h"
#include "scenes/start_scene/StartBackgroundBridge.h"
#include "scenes/start_scene/StartBackgroundUI.h"
#include "scenes/start_scene/StartSceneCameraMotion.h"
#include "scenes/start_scene/StartSceneFade.h"
#include "scenes/start_scene/StartSceneNotice.h"

namespace Lumivane::Scenes::StartScene {
namespace {

// Versions read as major.minor with an optional build and revision, missing parts 0, both sides
// trimmed; anything else (a leading letter, one part or five, an empty or signed part) is never
// newer.
TEST(StartSceneNoticeVersion, IsNewerComparesDottedVersions) {
    const struct {
        const char* remote;
        const char* local;
        bool newer;
    } cases[] = {
        {"1.2.0", "1.2", false},  {"1.2", "1.2.0", false},         {"1.10", "1.9.9", true},
        {"1.2.0.1", "1.2", true}, {"v1.3", "1.2", false},          {" 2.0 ", "1.9", true},
        {"2.0\n", " 2.0", false}, {"9.9.9", "0.1.0", true},        {"0.0.1", "0.1.0", false},
        {"1", "0.9", false},      {"1.2.3.4.5", "1.0", false},     {"1..2", "1.0", false},
        {"1.-2", "1.0", false},   {"1.+2", "1.0", false},          {"", "1.0", false},
        {"2.0", "bad", false},    {"99999999999.0", "1.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartSceneNotice::IsNewer(c.remote, c.local), c.newer) << c.remote << " vs " << c.local;
}

// The site is https, or http to this machine; anything else is no site. Paths join with exactly
// one slash, and the language picks its changelog's code.
TEST(StartSceneNoticeSite, AcceptsSafeAddressesAndJoinsPaths) {
    const struct {
        const char* url;
        bool used;
    } addresses[] = {
        {"https://example.org", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost/", true},
        {"http://example.org", false},
        {"ftp://127.0.0.1", false},
        {"https://user@example.org", false},
        {"", false},
    };
    for (const auto& address : addresses) {
        StartSceneNotice::SetSiteUrl(address.url);
        EXPECT_EQ(StartSceneNotice::SiteUrl().empty(), !address.used) << address.url;
    }
    StartSceneNotice::SetSiteUrl("");

    EXPECT_EQ(StartSceneNotice::JoinUrl("https://a.org", "version"), "https://a.org/version");
    EXPECT_EQ(StartSceneNotice::JoinUrl("https://a.org//", "/changelog/en"), "https://a.org/changelog/en");
    EXPECT_EQ(StartSceneNotice::JoinUrl("https://a.org/site/", "version"), "https://a.org/site/version");

    EXPECT_EQ(StartSceneNotice::LanguageCode("mandarin"), "zh");
    EXPECT_EQ(StartSceneNotice::LanguageCode("japanese"), "ja");
    EXPECT_EQ(StartSceneNotice::LanguageCode("english"), "en");
    EXPECT_EQ(StartSceneNotice::LanguageCode("klingon"), "en");
}

// The overlay's fade reaches its end and stays there; ease-in squares the progress; a duration of
// 0 ends at once instead of dividing by zero.
TEST(StartSceneFadeAlpha, FollowsItsCurve) {
    EXPECT_FLOAT_EQ(StartSceneFade::FadeAlpha(0, 1, 0.4f, 0.8f, false), 0.5f);
    EXPECT_FLOAT_EQ(StartSceneFade::FadeAlpha(0, 1, 0.4f, 0.8f, true), 0.25f);
    EXPECT_FLOAT_EQ(StartSceneFade::FadeAlpha(1, 0, 0.2f, 0.8f, false), 0.75f);
    EXPECT_FLOAT_EQ(StartSceneFade::FadeAlpha(0, 1, 5.0f, 0.8f, true), 1.0f);
    EXPECT_FLOAT_EQ(StartSceneFade::FadeAlpha(0, 1, 0.02f, 0.0f, false), 1.0f);
}

using StartSceneComponentTest = Engine::Testing::UiTest;

// Active segments move back by speed per second; one that reaches recycleZ jumps forward by the
// whole row's length; an inactive child is no segment and stays where it is.
TEST_F(StartSceneComponentTest, BridgeSegmentsRecycleAtTheBack) {
    Engine::GameObject& bridge = Engine::GameObject::Create("Bridge");
    Engine::GameObject* segments[3];
    for (int i = 0; i < 3; ++i) {
        segments[i] = &Engine::GameObject::Create("Segment", &bridge.GetTransform());
        segments[i]->GetTransform().SetLocalPosition({0, 0, -1.0f + 2.0f * static_cast<float>(i)});
    }
    Engine::GameObject& parked = Engine::GameObject::Create("Parked", &bridge.GetTransform());
    parked.SetActive(false);
    // 60 units per second over a frame of 1/60 s: one unit a frame.
    bridge.AddComponent<StartBackgroundBridge>(StartBackgroundBridge::Fields{60.0f, 2.0f, -2.0f});
    EXPECT_EQ(bridge.GetComponent<StartBackgroundBridge>()->Segments().size(), 3u);
    Frames(1);
    // -1 - 1 = -2 reaches recycleZ and moves on by 3 segments of 2.
    EXPECT_NEAR(segments[0]->GetTransform().LocalPosition().z, 4.0f, 1e-4f);
    EXPECT_NEAR(segments[1]->GetTransform().LocalPosition().z, 0.0f, 1e-4f);
    EXPECT_NEAR(segments[2]->GetTransform().LocalPosition().z, 2.0f, 1e-4f);
    EXPECT_EQ(parked.GetTransform().LocalPosition().z, 0.0f);
}

// Without a curtain in the scene data one is made at creation, opaque and blocking the pointer
// above everything of the scene; a zero spin axis turns about forward.
TEST_F(StartSceneComponentTest, MakesTheCurtainAndTurnsZeroAxesAboutForward) {
    Engine::GameObject& object = Engine::GameObject::Create("Background");
    const StartBackgroundUI& ui = object.AddComponent<StartBackgroundUI>(StartBackgroundUI::Fields{});
    Engine::CanvasGroup* curtain = ui.Curtain();
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->GetGameObject().Name(), "StartSceneBlackCurtain");
    EXPECT_EQ(curtain->GetGameObject().GetComponent<Engine::Canvas>()->SortingOrder(), 32766);
    EXPECT_EQ(curtain->Alpha(), 1.0f);
    EXPECT_TRUE(curtain->BlocksRaycasts());
    EXPECT_FALSE(curtain->Interactable());

    EXPECT_EQ(StartBackgroundUI::SpinAxis({0, 0, 0}), Engine::Vector3::Forward());
    const Engine::Vector3 axis = StartBackgroundUI::SpinAxis({0, 3, 4});
    EXPECT_FLOAT_EQ(axis.y, 0.6f);
    EXPECT_FLOAT_EQ(axis.z, 0.8f);
}

// The sway starts level and reaches each amplitude a quarter of its period in (the roll with its
// phase of 1.1 rad).
TEST(StartSceneCameraSway, FollowsItsSines) {
    const StartSceneCameraMotion::Fields fields;
    const StartSceneCameraMotion motion(fields);
    const Engine::Vector3 start = motion.SwayAngles(0.0);
    EXPECT_FLOAT_EQ(start.x, 0.0f);
    EXPECT_FLOAT_EQ(start.y, 0.0f);
    EXPECT_NEAR(start.z, fields.rollAmplitude * std::sin(1.1f), 1e-6f);
    EXPECT_NEAR(motion.SwayAngles(fields.yawPeriod / 4.0).y, fields.yawAmplitude, 1e-5f);
    EXPECT_NEAR(motion.SwayAngles(fields.pitchPeriod / 4.0).x, fields.pitchAmplitude, 1e-5f);
}

}  // namespace
}  // namespace Lumivane::Scenes::StartScene

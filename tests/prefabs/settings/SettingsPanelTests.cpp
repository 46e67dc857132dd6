#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/OfflineAudioPlatform.h"
#include "app/OfflineNativeAudio.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Time.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "global/background_music/GlobalBackgroundMusicController.h"
#include "input/engine/extension/TouchInputSource.h"
#include "prefabs/offset_calibration/OffsetCalibrationPanel.h"
#include "prefabs/offset_calibration/OffsetCalibrationTemplate.h"
#include "prefabs/settings/SettingsPanelTest.h"
#include "scenes/game_flow/GameplaySession.h"
#include "tools/calibrate/ScriptedTapper.h"
#include "tools/calibrate/TapperPlatform.h"

namespace Lumivane::Prefabs::Settings {
namespace {

using Testing::SettingsPanelTest;
using Utilities::Loading::LoadingCanvas;

// Halves go away from zero at every precision, and so does the float nearest to a decimal half.
TEST(SettingsSliderRounding, HalvesGoAwayFromZero) {
    struct Case {
        float value;
        int places;
        float expected;
    };
    const std::vector<Case> cases{
        {7.25f, 1, 7.3f},       {-7.25f, 1, -7.3f}, {7.24f, 1, 7.2f},    {7.5f, 0, 8.0f},
        {-7.5f, 0, -8.0f},      {8.5f, 0, 9.0f},    {0.45f, 1, 0.5f},    {-0.45f, 1, -0.5f},
        {0.44999996f, 1, 0.4f}, {2.675f, 2, 2.68f}, {1.005f, 2, 1.01f},  {0.125f, 2, 0.13f},
        {1.2345f, 3, 1.235f},   {-0.04f, 1, -0.0f}, {250.5f, 0, 251.0f}, {3.0f, 2, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsSlider::RoundAwayFromZero(c.value, c.places), c.expected)
            << c.value << " at " << c.places;
}

// A gear in one scene and another gear in the next open the same panel, made once (two presses
// before it exists cause one load); it keeps its tab across the scene change.
TEST_F(SettingsPanelTest, EveryGearOpensTheOnePanel) {
    StartGame();
    Engine::SceneManager::LoadScene("Gear A");
    Gear("Gear A").OnClick().Raise();
    EXPECT_FALSE(Gear("Gear A").Interactable());
    Gear("Gear A2").OnClick().Raise();
    FramesUntil(
        [] { return SettingButton::SharedPanel() != nullptr && SettingButton::SharedPanel()->IsOpen(); });
    Settle();
    SettingsPanel& panel = *SettingButton::SharedPanel();
    EXPECT_TRUE(Gear("Gear A").Interactable());
    EXPECT_TRUE(Gear("Gear A2").Interactable());
    EXPECT_EQ(panel.GetGameObject().Name(), "Prefabs_Settings Panel");
    EXPECT_EQ(Engine::Object::FindFirstObjectByType<SettingsPanel>(true), &panel);
    EXPECT_FLOAT_EQ(panel.Parts().panelCanvasGroup->Alpha(), 1.0f);

    panel.Parts().audioTabToggle->SetIsOn(true);
    Settle();
    EXPECT_EQ(panel.CurrentTab(), SettingsTab::Audio);
    EXPECT_TRUE(panel.Parts().musicVolume->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel.Parts().noteSpeed->GetGameObject().ActiveSelf());
    // A tap on the tab that is on cannot leave no tab selected.
    Engine::PointerEventData tap;
    panel.Parts().audioTabToggle->OnPointerClick(tap);
    EXPECT_TRUE(panel.Parts().audioTabToggle->IsOn());
    const int sounds = sounds_;
    panel.Parts().exitButton->OnClick().Raise();
    Settle();
    EXPECT_EQ(sounds_, sounds + 1);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    panel.Close();
    EXPECT_EQ(sounds_, sounds + 1);

    Engine::SceneManager::LoadScene("Gear B");
    Frames(2);
    EXPECT_EQ(&OpenFrom("Gear B"), &panel);
    EXPECT_EQ(panel.CurrentTab(), SettingsTab::Audio);
    EXPECT_EQ(writes_, 0);
}

// A template that cannot be loaded, or that lacks its panel, is an error (its copy destroyed),
// and the gear can be pressed again.
class BrokenTemplateTest : public SettingsPanelTest {
  protected:
    void ExpectGearUsable(bool listed, std::string_view error) {
        StartGame(listed);
        Engine::SceneManager::LoadScene("Gear A");
        Engine::Button& gear = Gear("Gear A");
        gear.OnClick().Raise();
        FramesUntil([&gear] { return gear.Interactable(); });
        Frames(2);
        EXPECT_EQ(SettingButton::SharedPanel(), nullptr);
        EXPECT_EQ(Engine::Object::FindFirstObjectByType<SettingsPanel>(true), nullptr);
        EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, error));
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            EXPECT_NE(root->Name(), "Not A Panel (Clone)");
    }
};

TEST_F(BrokenTemplateTest, AMissingTemplateLeavesTheGearUsable) {
    ExpectGearUsable(false, "Settings panel could not be loaded: Prefabs_Settings Panel");
}

TEST_F(BrokenTemplateTest, ATemplateWithoutItsPanelIsDestroyed) {
    Engine::TemplateRegistry::Register(
        std::string(SettingButton::kTemplateLocation), []() -> Engine::GameObject& {
            return Engine::GameObject::Create<Engine::RectTransform>("Not A Panel");
        });
    ExpectGearUsable(true, "Settings panel template has no SettingsPanel: Prefabs_Settings Panel");
}

// Unreadable stored values never stop the load: each row shows its default with a warning naming
// the key, every handler is bound, and the offset row stores whole numbers as integer text.
TEST_F(SettingsPanelTest, BadStoredValuesFallBackAndEveryRowStaysBound) {
    StartGame();
    ASSERT_TRUE(Store::Instance().Set(Key::NoteSpeed, "abc"));
    ASSERT_TRUE(Store::Instance().Set(Key::MusicVolume, "NaN"));
    ASSERT_TRUE(Store::Instance().Set(Key::Language, "日本語"));
    writes_ = 0;
    Engine::SceneManager::LoadScene("Gear A");
    SettingsPanel& panel = OpenFrom("Gear A");
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "Setting NoteSpeed is not a readable number"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "Setting MusicVolume is not a readable number"));
    EXPECT_FLOAT_EQ(panel.Parts().noteSpeed->Value(), 1.0f);
    EXPECT_FLOAT_EQ(panel.Parts().musicVolume->Value(), 100.0f);
    EXPECT_EQ(panel.Parts().language->SelectedValue(), "japanese");
    EXPECT_EQ(writes_, 0);

    Engine::TextField& field = *panel.Parts().offset->Parts().valueInputField;
    field.Focus();
    field.InsertText("12");
    field.Unfocus();
    EXPECT_EQ(Store::Instance().GetString(Key::Offset), "12");
    panel.Parts().offset->Parts().slider->SetValue(-7.5f);
    EXPECT_EQ(Store::Instance().GetString(Key::Offset), "-8");
    panel.Parts().debugToggle->Parts().toggle->SetIsOn(true);
    EXPECT_EQ(Store::Instance().GetString(Key::DebugOverlay), "1");
    EXPECT_EQ(writes_, 3);
    EXPECT_EQ(events_, 3);
}

// Text that is not a finite number restores the shown value and stores nothing; setting a
// non-finite value is ignored, so the slider never holds one.
TEST_F(SettingsPanelTest, NonNumbersNeverReachTheSlider) {
    StartGame();
    Engine::SceneManager::LoadScene("Gear A");
    SettingsPanel& panel = OpenFrom("Gear A");
    SettingsSlider& speed = *panel.Parts().noteSpeed;
    speed.Parts().slider->SetValue(7.25f);
    EXPECT_EQ(Store::Instance().GetString(Key::NoteSpeed), "7.3");
    EXPECT_EQ(speed.Parts().valueInputField->Text(), "7.3");
    writes_ = events_ = 0;
    Engine::TextField& field = *speed.Parts().valueInputField;
    for (const char* text : {"NaN", "Infinity", "-inf", "1e40", "abc", ""}) {
        field.SetTextWithoutNotify(text);
        field.Focus();
        field.Unfocus();
        EXPECT_EQ(field.Text(), "7.3") << text;
    }
    speed.SetValue(std::numeric_limits<float>::quiet_NaN());
    speed.SetValue(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(speed.Value(), 7.3f);
    EXPECT_EQ(writes_, 0);
    EXPECT_EQ(events_, 0);
}

// A drag shows every step but announces one change on release; holding plus repeats after 0.4 s
// and then every 0.08 s (to the frame), the release adds no step, and a tap adds exactly one.
TEST_F(SettingsPanelTest, DragsAndHoldsAnnounceSettledChanges) {
    StartGame();
    Engine::SceneManager::LoadScene("Gear A");
    SettingsPanel& panel = OpenFrom("Gear A");
    SettingsSlider& speed = *panel.Parts().noteSpeed;
    Engine::Slider& slider = *speed.Parts().slider;
    std::vector<double> changes;
    speed.AddChanged([&changes](float) { changes.push_back(Engine::Time::UnscaledTime()); });

    slider.OnPressed().Raise();
    for (int frame = 1; frame <= 30; ++frame) {
        slider.SetValue(1.0f + 0.1f * static_cast<float>(frame));
        Frames(1);
    }
    EXPECT_EQ(speed.Parts().valueInputField->Text(), "4.0");
    EXPECT_EQ(writes_, 0);
    slider.OnReleased().Raise();
    EXPECT_EQ(Store::Instance().GetString(Key::NoteSpeed), "4");
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(events_, 1);

    changes.clear();
    Engine::Button& plus = *speed.Parts().plusButton;
    const double pressed = Engine::Time::UnscaledTime();
    plus.OnPressed().Raise();
    Frames(60);
    plus.OnReleased().Raise();
    plus.OnClick().Raise();
    ASSERT_EQ(changes.size(), 8u);
    constexpr double kFrame = 1.0 / 60.0 + 1e-9;
    EXPECT_GE(changes[0] - pressed, 0.4 - 1e-9);
    EXPECT_LT(changes[0] - pressed, 0.4 + kFrame);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 0.08 - 1e-9);
        EXPECT_LT(changes[i] - changes[i - 1], 0.08 + kFrame);
    }
    EXPECT_EQ(Store::Instance().GetString(Key::NoteSpeed), "4.8");
    plus.OnPressed().Raise();
    plus.OnReleased().Raise();
    plus.OnClick().Raise();
    EXPECT_EQ(Store::Instance().GetString(Key::NoteSpeed), "4.9");
    EXPECT_EQ(changes.size(), 9u);
}

// A language is stored only once the localisation took it: the captions follow it, an option
// whose key has no text shows its value, and a language without a column is refused and undone.
TEST_F(SettingsPanelTest, ALanguageIsStoredOnlyWhenApplied) {
    StartGame();
    Engine::SceneManager::LoadScene("Gear A");
    SettingsPanel& panel = OpenFrom("Gear A");
    SettingsDropdown& language = *panel.Parts().language;
    Engine::Dropdown& quality = *panel.Parts().graphicQuality->Parts().dropdown;
    EXPECT_EQ(quality.Options(), (std::vector<std::string>{"Low", "Medium", "High"}));

    language.Parts().dropdown->SetValue(2);
    EXPECT_EQ(Store::Instance().GetString(Key::Language), "japanese");
    EXPECT_EQ(Utilities::I18N::I18NManager::Instance().Language(), "japanese");
    EXPECT_EQ(quality.Options(), (std::vector<std::string>{"Low", "Medium", "高"}));

    // The table has no mandarin column.
    language.Parts().dropdown->SetValue(1);
    EXPECT_EQ(Store::Instance().GetString(Key::Language), "japanese");
    EXPECT_EQ(language.SelectedValue(), "japanese");
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "Language mandarin was not applied"));
}

// A close followed at once by an open leaves the panel open: the stopped fade-out never runs its
// end. The backdrop closes the panel; the window's background takes the taps meant for the window.
TEST_F(SettingsPanelTest, AReopenIsNeverClosedByTheOldFade) {
    StartGame();
    Engine::SceneManager::LoadScene("Gear A");
    SettingsPanel& panel = OpenFrom("Gear A");
    panel.Close();
    Frames(3);
    panel.Open();
    Settle();
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_FLOAT_EQ(panel.Parts().panelCanvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(panel.Parts().panelCanvasGroup->Interactable());

    Engine::GameObject* blur = nullptr;
    for (std::size_t i = 0; i < panel.GetTransform().ChildCount(); ++i)
        if (panel.GetTransform().GetChild(i).GetGameObject().Name() == "Blur")
            blur = &panel.GetTransform().GetChild(i).GetGameObject();
    ASSERT_NE(blur, nullptr);
    for (Engine::Graphic* graphic : panel.GetGameObject().GetComponentsInChildren<Engine::Graphic>()) {
        if (graphic->GetGameObject().Name() == "Background") {
            EXPECT_TRUE(graphic->RaycastTarget());
        }
    }
    blur->GetComponent<Engine::Button>()->OnClick().Raise();
    Settle();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
}

// The tutorial row does nothing while a scene change runs, and leaves the panel open; once the
// change is over it selects the tutorial, which returns to the main scene, starts the change into
// its play and closes the panel.
TEST_F(SettingsPanelTest, TheTutorialRowStartsOnlyWhenNoSceneChangeRuns) {
    Engine::SceneRegistry::Register("Tests/Gameplay.scene", [](Engine::Scene) {});
    StartGame(true, {{"Gameplay", "Scene", ""}});
    Engine::SceneManager::LoadScene("Gear A");
    SettingsPanel& panel = OpenFrom("Gear A");
    panel.Parts().otherTabToggle->SetIsOn(true);
    Settle();
    Engine::Button& row = *panel.Parts().tutorialButton->Parts().button;

    LoadingCanvas::LoadSceneAsync("Gear B").Forget();
    FramesUntil([] { return LoadingCanvas::IsTransitioning(); });
    row.OnClick().Raise();
    Settle();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_FALSE(Scenes::GameFlow::GameplaySession::HasSelection());

    FramesUntil([] { return !LoadingCanvas::IsTransitioning(); });
    ASSERT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Gear B");
    ASSERT_TRUE(panel.IsOpen());
    row.OnClick().Raise();
    const auto& selection = Scenes::GameFlow::GameplaySession::Selection();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->IsTutorial());
    EXPECT_EQ(selection->NextScene, "Main Scene");
    EXPECT_TRUE(LoadingCanvas::IsTransitioning());
    EXPECT_FALSE(panel.IsOpen());
    Settle();
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    Scenes::GameFlow::GameplaySession::Clear();
}

// A scene that holds a settings panel of its own (inactive, as a closed panel is) has its gear
// open that panel, now and on later presses; the template is never asked for (it is not even in
// the package), and the panel does not become the one every scene shares.
TEST_F(SettingsPanelTest, AScenesOwnPanelIsUsedInsteadOfTheTemplate) {
    Engine::SceneRegistry::Register("Tests/Gear C.scene", [](Engine::Scene) {
        AddGear("Gear C");
        Engine::Object::Instantiate(SettingButton::kTemplateLocation).SetActive(false);
    });
    StartGame(false);
    Engine::SceneManager::LoadScene("Gear C");
    Frames(2);
    const Engine::WeakHandle<SettingsPanel> own = Engine::Object::FindFirstObjectByType<SettingsPanel>(true);
    ASSERT_TRUE(own.IsAlive());
    ASSERT_FALSE(own->GetGameObject().ActiveSelf());

    Engine::Button& gear = Gear("Gear C");
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        gear.OnClick().Raise();
        FramesUntil([&own] { return own->IsOpen() && own->IsBound(); });
        Settle();
        EXPECT_TRUE(own->GetGameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(own->Parts().panelCanvasGroup->Alpha(), 1.0f);
        EXPECT_TRUE(gear.Interactable());
        own->Close();
        Settle();
    }
    EXPECT_EQ(SettingButton::SharedPanel(), nullptr);
    EXPECT_EQ(Engine::Object::FindFirstObjectByType<SettingsPanel>(true), own.Get());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "Settings panel"));
}

// The calibration row over the native library's offline mixer, with the scripted tapper as the
// player's finger. The calibration's template is registered; StartWithCalibration lists it in the
// main package.
class CalibrationRowTest : public SettingsPanelTest {
  protected:
    using State = OffsetCalibrationPanel::State;

    CalibrationRowTest() {
        offline_.SetMixListener([this](std::span<const float> frames, double first_dsp_time) {
            tapper_->Hear(frames, first_dsp_time, App::OfflineNativeAudio::kOutputRate);
        });
    }
    void SetUp() override {
        SettingsPanelTest::SetUp();
        OffsetCalibrationTemplate::Register();
    }
    void TearDown() override {
        SettingsPanelTest::TearDown();
        // The tapper leaves the touch handler before the handler goes.
        tapper_.reset();
        Halvoric::Input::Engine::Extension::TouchInputSource::ResetStatics();
        GlobalManager::GlobalBackgroundMusicController::ResetInstanceForTesting();
        Engine::AudioListener::SetPause(false);
    }
    Engine::IPlatform& Platform() override { return tapper_platform_; }

    void StartWithCalibration() {
        StartGame(true, {{std::string(OffsetCalibrationPanel::kTemplateLocation), "ObjectTemplate", ""}});
    }
    static void PressCalibration(const SettingsPanel& panel) {
        panel.Parts().calibrationButton->Parts().button->OnClick().Raise();
    }
    // The calibration panels at the root of the active scene, where the row makes them.
    static std::vector<OffsetCalibrationPanel*> Calibrations() {
        std::vector<OffsetCalibrationPanel*> found;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto* calibration = root->GetComponent<OffsetCalibrationPanel>())
                found.push_back(calibration);
        return found;
    }
    int Errors(std::string_view text) const {
        int count = 0;
        for (const Engine::LogEntry& entry : log_.Entries())
            count += entry.level == Engine::LogLevel::Error && entry.message.find(text) != std::string::npos;
        return count;
    }

    // One frame with the UI pass, which lays out the rectangles that taps are matched against.
    void Frame() {
        Frames(1);
        Engine::Canvas::UpdateCanvases(screen_);
    }
    void TapOn(const Engine::WeakHandle<Engine::RectTransform>& part) {
        Engine::Canvas::UpdateCanvases(screen_);
        const auto corners = part->GetWorldCorners();
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f,
                                     (corners[0].y + corners[2].y) * 0.5f};
        tapper_->TapAt(centre, tapper_->NowMs());
        tapper_->Listen(centre);
        Frame();
    }

    const Engine::Vector2 screen_{static_cast<float>(Engine::Screen::Width()),
                                  static_cast<float>(Engine::Screen::Height())};
    App::OfflineNativeAudio audio_;
    std::unique_ptr<Tools::ScriptedTapper> tapper_ =
        std::make_unique<Tools::ScriptedTapper>(Tools::ScriptedTapper::Options{.offset_ms = 45}, screen_);
    App::OfflineAudioPlatform offline_{platform_};
    Tools::TapperPlatform tapper_platform_{offline_, *tapper_};
};

// Two quick presses on the calibration row open one calibration, given the stored offset. A
// measured offset that the player confirms there shows on the offset row without announcing a
// change, and is stored as integer text.
TEST_F(CalibrationRowTest, TheRowOpensTheStoredOffsetAndKeepsTheConfirmedOne) {
    StartWithCalibration();
    ASSERT_TRUE(Store::Instance().Set(Key::Offset, "-120"));
    Engine::SceneManager::LoadScene("Gear A");
    SettingsPanel& panel = OpenFrom("Gear A");
    writes_ = events_ = 0;
    const int sounds = sounds_;
    PressCalibration(panel);
    PressCalibration(panel);
    EXPECT_EQ(sounds_, sounds + 2);
    FramesUntil([] { return !Calibrations().empty() && Calibrations()[0]->GetState() != State::Loading; });
    Frames(5);
    ASSERT_EQ(Calibrations().size(), 1u);
    const Engine::WeakHandle<OffsetCalibrationPanel> calibration = Calibrations()[0];
    EXPECT_EQ(calibration->Parts().offsetValue->Text(), "-120");
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "[OffsetCalibration] current offset -120 ms"));
    ASSERT_EQ(calibration->GetState(), State::WaitingForStart);

    TapOn(calibration->Parts().tapArea);
    ASSERT_EQ(calibration->GetState(), State::Playing);
    // The click track lasts about 13 s.
    for (int frame = 0; frame < 1200 && calibration->GetState() == State::Playing; ++frame)
        Frame();
    ASSERT_EQ(calibration->GetState(), State::Result);
    ASSERT_TRUE(calibration->HasMeasurement());
    const int measured = calibration->OffsetToApply();
    // The tapper taps 45 ms late.
    EXPECT_NEAR(measured, 45, 3);
    EXPECT_EQ(writes_, 0);

    TapOn(calibration->Parts().confirmButton);
    ASSERT_TRUE(calibration.IsAlive());
    ASSERT_TRUE(calibration->IsClosing());
    SettingsSlider& offset = *panel.Parts().offset;
    EXPECT_FLOAT_EQ(offset.Value(), static_cast<float>(measured));
    EXPECT_EQ(offset.Parts().valueInputField->Text(), std::to_string(measured));
    EXPECT_EQ(Store::Instance().GetString(Key::Offset), std::to_string(measured));
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(events_, 0);
    FramesUntil([&calibration] { return !calibration.IsAlive(); });
    EXPECT_TRUE(panel.IsOpen());
}

// A calibration template that cannot be loaded, or that holds no calibration panel, is an error
// (the copy is destroyed); the settings panel stays open, and the next press tries again.
class BrokenCalibrationTest : public CalibrationRowTest {
  protected:
    void ExpectErrorOnEveryPress(bool listed, std::string_view error) {
        if (listed)
            StartWithCalibration();
        else
            StartGame();
        Engine::SceneManager::LoadScene("Gear A");
        SettingsPanel& panel = OpenFrom("Gear A");
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            PressCalibration(panel);
            FramesUntil([&] { return Errors(error) == press; });
            Frames(2);
            EXPECT_TRUE(Calibrations().empty());
            for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
                EXPECT_NE(root->Name(), "Not A Calibration (Clone)");
            EXPECT_TRUE(panel.IsOpen());
            EXPECT_TRUE(panel.Parts().panelCanvasGroup->Interactable());
        }
    }
};

TEST_F(BrokenCalibrationTest, AnUnlistedTemplateIsAnError) {
    ExpectErrorOnEveryPress(false,
                            "Offset calibration panel could not be loaded: Prefabs_Offset Calibration");
}

TEST_F(BrokenCalibrationTest, ATemplateWithoutItsPanelIsDestroyed) {
    Engine::TemplateRegistry::Register(
        std::string(OffsetCalibrationPanel::kTemplateLocation), []() -> Engine::GameObject& {
            return Engine::GameObject::Create<Engine::RectTransform>("Not A Calibration");
        });
    ExpectErrorOnEveryPress(
        true, "Offset calibration template has no OffsetCalibrationPanel: Prefabs_Offset Calibration");
}

// A settings panel destroyed while the calibration template loads makes no calibration, and the
// load ends quietly.
TEST_F(CalibrationRowTest, APanelDestroyedDuringTheLoadMakesNoCalibration) {
    StartWithCalibration();
    Engine::SceneManager::LoadScene("Gear A");
    SettingsPanel& panel = OpenFrom("Gear A");
    PressCalibration(panel);
    ASSERT_TRUE(Calibrations().empty());
    Engine::Object::DestroyImmediate(panel.GetGameObject());
    Frames(30);
    EXPECT_TRUE(Calibrations().empty());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "Offset calibration"));
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Exception, ""));
}

}  // namespace
}  // namespace Lumivane::Prefabs::Settings

/*
 * Drives the pause menu through its controller, its animator and its buttons against fakes that
 * only record what the menu asks of the play. The fixture builds the menu under a canvas, binds it
 * to the fakes with lambdas that are asked again on later calls, and then runs frames of 1/60 s,
 * so waits are given in seconds of animation. A test usually opens the menu, lets the entry settle
 * for 1.2 s, acts, and then compares the recorded calls, chart restarts and displayed times. The
 * 1.1 s exit matters throughout: Resume and Restart reach the host only when it ends, while Exit
 * hides the menu without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/pause/PauseMenuAnimator.h"
#include "gameplay/pause/PauseMenuController.h"
#include "gameplay/pause/PauseMenuView.h"
#include "gameplay/services/IMetadataService.h"

namespace Lumivane::Gameplay::Pause {
namespace {

// Records the play controls the menu uses; everything else is inert.
class FakeController : public IGameplayController {
  public:
    // These four read public fields, so a test can change the state of the play between two calls
    // on the menu.
    bool IsPlayable() const override { return playable; }
    int Duration() const override { return duration; }
    int CurrentTime() const override { return current; }
    int StartTime() const override { return start; }
    // Calls are appended in order and stay there for the whole test, so comparing the full vector
    // also proves that nothing else was asked of the play in between.
    void Pause() override { calls.push_back("Pause"); }
    void Resume() override { calls.push_back("Resume"); }
    void Restart() override { calls.push_back("Restart"); }

    bool AreServicesReady() const override { return true; }
    bool IsBusy() const override { return false; }
    bool IsChartLoaded() const override { return true; }
    bool IsAudioLoaded() const override { return true; }
    bool IsAudioPlaying() const override { return false; }
    Chart::Chart* Chart() const override { return nullptr; }
    Engine::AudioClip* AudioClip() const override { return nullptr; }
    int SongLength() const override { return duration; }
    float NoteSpeed() const override { return 6.0f; }
    void SetNoteSpeed(float) override {}
    int AudioOffset() const override { return 0; }
    void SetAudioOffset(int) override {}
    float MusicVolume() const override { return 1.0f; }
    void SetMusicVolume(float) override {}
    bool HitSoundsEnabled() const override { return true; }
    void SetHitSoundsEnabled(bool) override {}
    float EffectVolume() const override { return 1.0f; }
    void SetEffectVolume(float) override {}
    bool SyncLinesEnabled() const override { return true; }
    void SetSyncLinesEnabled(bool) override {}
    bool NoteEffectsEnabled() const override { return true; }
    void SetNoteEffectsEnabled(bool) override {}
    bool PauseAllowed() const override { return true; }
    bool IsPauseLocked() const override { return false; }
    void SetPauseLocked(bool) override {}
    void SetPauseAllowed(bool) override {}
    bool IsPauseMenuOpen() const override { return false; }
    bool IsPauseMenuExiting() const override { return false; }
    Engine::EventHandlerId AddExitRequested(ExitHandler) override { return 0; }
    void RemoveExitRequested(Engine::EventHandlerId) override {}
    void OpenPauseMenu() override {}
    void HidePauseMenu() override {}
    void TogglePauseMenu() override {}
    IPlaybackControl* Playback() const override { return nullptr; }
    Engine::EventHandlerId AddBusyChanged(BusyHandler) override { return 0; }
    void RemoveBusyChanged(Engine::EventHandlerId) override {}
    Engine::EventHandlerId AddLoadFailed(FailureHandler) override { return 0; }
    void RemoveLoadFailed(Engine::EventHandlerId) override {}
    Engine::Task<void> LoadAsync(std::unique_ptr<Chart::Chart>,
                                 std::shared_ptr<Engine::AudioClip>,
                                 Engine::CancellationToken) override {
        // The co_return makes this empty body a coroutine that finishes with its task; without it,
        // control would run off the end of a function that has to return a Task.
        co_return;
    }
    Engine::Task<void> LoadChartAsync(std::unique_ptr<Chart::Chart>, Engine::CancellationToken) override {
        co_return;
    }
    Engine::Task<void> LoadAudioAsync(std::shared_ptr<Engine::AudioClip>,
                                      Engine::CancellationToken) override {
        co_return;
    }
    void CancelLoad() override {}
    void UnloadChart() override {}
    void UnloadAudio() override {}
    void StopAll() override {}
    void Stop() override {}
    void TogglePause() override {}
    void Seek(int, bool) override {}
    void SetJudgementMode(Judgement::JudgementInputMode) override {}
    void SetSongInfo(std::string_view, std::string_view) override {}
    void SetCover(Engine::Sprite*) override {}
    void SetTutorial(std::shared_ptr<const Tutorial::TutorialScript>, Engine::Font*) override {}
    void RebuildChart() override {}
    void TickClock() override {}
    void DisplayAt(int) override {}
    void UpdateAt(int) override {}

    bool playable = true;
    // Times are in milliseconds: 120000 is the 02:00 that the total label settles on.
    int duration = 120000;
    int current = 30000;
    // Being negative, the start differs from 0 and from the current time, so a retry that rewound
    // to 0 instead of the start time would be noticed.
    int start = -2000;
    std::vector<std::string> calls;
};

// Stands in for the chart and records the times it is asked to restart at. Retry rewinds the chart
// separately from the host's Restart, so the two are recorded in different places and can be
// checked at different moments.
class FakeChart : public IChartService {
  public:
    ChartModel* Chart() const override { return nullptr; }
    bool IsLoaded() const override { return true; }
    const std::vector<std::unique_ptr<GroupRuntime>>& Groups() const override { return groups_; }
    Engine::EventHandlerId AddChartLoaded(ChartHandler) override { return 0; }
    void RemoveChartLoaded(Engine::EventHandlerId) override {}
    Engine::EventHandlerId AddChartCleared(ClearedHandler) override { return 0; }
    void RemoveChartCleared(Engine::EventHandlerId) override {}
    void Load(std::unique_ptr<ChartModel>) override {}
    void Unload() override {}
    void Clear() override {}
    void Build() override {}
    // The return type is a reference and there is no group to refer to, so throwing is the only
    // honest answer; Groups stays empty to match.
    GroupRuntime& Group(int) override { throw std::logic_error("no groups"); }
    void DisplayAt(int) override {}
    void JudgeAt(int) override {}
    void Resync() override {}
    void RestartAt(int time_ms) override { restarts.push_back(time_ms); }

    std::vector<int> restarts;

  private:
    std::vector<std::unique_ptr<GroupRuntime>> groups_;
};

// Gives the menu a title and a cover that a test sets directly. The title view points into the
// string, so it holds only until the title is changed, and the sprite is borrowed rather than
// owned.
class FakeMetadata : public IMetadataService {
  public:
    std::string_view Title() const override { return title; }
    std::string_view Difficulty() const override { return {}; }
    Engine::Sprite* Cover() const override { return cover; }
    Engine::EventHandlerId AddChanged(ChangedHandler) override { return {}; }
    void RemoveChanged(Engine::EventHandlerId) override {}
    void SetTexts(std::string_view, std::string_view) override {}
    void SetDifficultyEffect(const Fonts::TextEffect&) override {}
    void SetCover(Engine::Sprite* sprite) override { cover = sprite; }

    std::string title;
    Engine::Sprite* cover = nullptr;
};

class FakeServices : public IGameplayServices {
  public:
    // Stays false, yet tests expect the chart to be rewound and the title to be shown, so the
    // menu's use of these two services must not wait for readiness.
    bool IsReady() const override { return false; }
    IAudioService* Audio() const override { return nullptr; }
    IRenderService* Render() const override { return nullptr; }
    IChartService* Chart() const override { return chart; }
    IJudgementService* Judgement() const override { return nullptr; }
    IComboService* Combo() const override { return nullptr; }
    IScoreService* Score() const override { return nullptr; }
    IMetadataService* Metadata() const override { return metadata; }
    IHitSoundService* HitSound() const override { return nullptr; }
    IParticleService* Particle() const override { return nullptr; }
    ICameraService* Camera() const override { return nullptr; }
    IInputFeedbackService* InputFeedback() const override { return nullptr; }

    // Both are borrowed, and null stands for a missing service. SetUp fills in the chart only, so
    // a test sees the fallback title unless it sets metadata itself.
    FakeChart* chart = nullptr;
    FakeMetadata* metadata = nullptr;
};

// A pause menu built as the gameplay scene builds it, with a host and a registry to watch.
class PauseMenuTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::Canvas& canvas = MakeCanvas("Gameplay Canvas");
        Engine::Transform& root = canvas.GetTransform();
        // The pause button hangs on the canvas root and not on the menu, so showing or hiding the
        // panel leaves it alone; CanvasRoot also relies on this parent.
        pause_button_ = &MakeButton("Pause Button", root, {900, 500});
        Engine::RectTransform& menu = MakeRect("Pause Menu", root, {0, 0}, {1920, 1080});
        Engine::RectTransform& panel = MakeRect("Panel", menu, {0, 0}, {1920, 1080});
        panel.GetGameObject().AddComponent<Engine::Graphic>().SetColor({0, 0, 0, 0.8f});
        for (const char* name : {"Deco Polygon", "Center Art", "Title Divider", "Border"})
            MakeRect(name, panel, {0, 100}, {200, 20}).GetGameObject().AddComponent<Engine::Graphic>();
        // The title is not handed over in Fields, yet the opening test expects its character
        // spacing to move, so the menu has to find it by itself. Keep its name and its place under
        // the panel in step with the menu.
        title_ = &MakeRect("Paused Title", panel, {0, 300}, {600, 100})
                      .GetGameObject()
                      .AddComponent<Engine::Label>();
        MakeRect("Progress Base", panel, {0, -400}, {1800, 10});
        PauseMenuController::Fields fields;
        fields.panel = &panel;
        fields.pauseButton = pause_button_;
        fields.resumeButton = resume_ = &MakeButton("Resume", panel, {-400, 0});
        fields.retryButton = retry_ = &MakeButton("Retry", panel, {0, 0});
        fields.exitButton = exit_ = &MakeButton("Exit", panel, {400, 0});
        fields.songTitleText = song_title_ = &MakeLabel("Song Title Text", panel, {0, 200});
        cover_ =
            &MakeRect("Cover", panel, {-700, 200}, {200, 200}).GetGameObject().AddComponent<Engine::Image>();
        // Starts disabled so that the cover test can tell a menu that enables the image for a
        // sprite from one that leaves it as it was.
        cover_->SetEnabled(false);
        fields.songCoverImage = cover_;
        fields.currentTimeText = current_ = &MakeLabel("Current", panel, {-800, -440});
        fields.totalTimeText = total_ = &MakeLabel("Total", panel, {800, -440});
        // The track is 1800 wide around x 0, so its left end is at -900. The fill starts there
        // with no width and grows to the right, and the playhead starts at the same point.
        fields.progressFill = fill_ =
            &MakeRect("Fill", panel, {-900, -400}, {0, 10}, {0.5f, 0.5f}, {0, 0.5f});
        fields.playhead = playhead_ = &MakeRect("Playhead", panel, {-900, -400}, {20, 20});
        controller_ = &menu.GetGameObject().AddComponent<PauseMenuController>(fields);
        services_.chart = &chart_;
        // The host goes through a lambda, so clearing with_host_ takes it away after binding.
        // Displayed times and exit reports land in displayed_ and exits_.
        controller_->Bind([this] { return with_host_ ? &host_ : nullptr; }, [this] { return &services_; },
                          [this](int time_ms) { displayed_.push_back(time_ms); }, [this] { ++exits_; });
        Frames(1);
        // The fixture adds no animator of its own; it is picked up from the menu object after the
        // first frame has run.
        animator_ = menu.GetGameObject().GetComponent<PauseMenuAnimator>();
    }

    Engine::Button& MakeButton(const char* name, Engine::Transform& parent, Engine::Vector2 position) {
        Engine::GameObject& object = MakeRect(name, parent, position, {300, 120}).GetGameObject();
        object.AddComponent<Engine::Graphic>();
        return object.AddComponent<Engine::Button>();
    }

    Engine::Label& MakeLabel(const char* name, Engine::Transform& parent, Engine::Vector2 position) {
        return MakeRect(name, parent, position, {300, 60}).GetGameObject().AddComponent<Engine::Label>();
    }

    // The canvas is not stored, so its root is reached as the parent of the pause button, which
    // SetUp places directly under it.
    Engine::Transform& CanvasRoot() { return *pause_button_->GetTransform().Parent(); }

    // Runs frames of 1/60 s for the given seconds.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Counts one kind of call regardless of order, for tests where only the number matters. The
    // comparison is by text, not by pointer.
    int Count(const char* call) const {
        int count = 0;
        for (const std::string& c : host_.calls)
            count += c == call ? 1 : 0;
        return count;
    }

    FakeController host_;
    FakeChart chart_;
    FakeServices services_;
    bool with_host_ = true;
    std::vector<int> displayed_;
    int exits_ = 0;
    PauseMenuController* controller_ = nullptr;
    PauseMenuAnimator* animator_ = nullptr;
    Engine::Button* pause_button_ = nullptr;
    Engine::Button* resume_ = nullptr;
    Engine::Button* retry_ = nullptr;
    Engine::Button* exit_ = nullptr;
    Engine::Label* title_ = nullptr;
    Engine::Label* song_title_ = nullptr;
    Engine::Image* cover_ = nullptr;
    Engine::Label* current_ = nullptr;
    Engine::Label* total_ = nullptr;
    Engine::RectTransform* fill_ = nullptr;
    Engine::RectTransform* playhead_ = nullptr;
};

// Open does nothing at all (no pause, menu stays hidden) while locked, while pause is not
// allowed, without a host or while the play is not playable.
TEST_F(PauseMenuTest, OpenIsRefusedWhenThePlayCannotPause) {
    EXPECT_FALSE(controller_->IsOpen());
    struct Case {
        const char* what;
        bool locked, allowed, host, playable;
    };
    // Each case breaks exactly one condition and keeps the other three good, so a failure points
    // at the check that is missing.
    const Case cases[] = {{"locked", true, true, true, true},
                          {"not allowed", false, false, true, true},
                          {"no host", false, true, false, true},
                          {"not playable", false, true, true, false}};
    for (const Case& c : cases) {
        // All four switches are set in every round, so nothing carries over from the case before.
        controller_->SetLocked(c.locked);
        controller_->SetPauseAllowed(c.allowed);
        with_host_ = c.host;
        host_.playable = c.playable;
        controller_->Open();
        EXPECT_FALSE(controller_->IsOpen()) << c.what;
        // The calls are not cleared between cases, so a Pause from one case would fail the later
        // ones as well; the first name reported is the one to look at.
        EXPECT_TRUE(host_.calls.empty()) << c.what;
        // While the menu is closed, Tick returns false and leaves the displayed time alone, as the
        // empty displayed_ after the loop confirms.
        EXPECT_FALSE(controller_->Tick(1000, 2000)) << c.what;
    }
    EXPECT_TRUE(displayed_.empty());
}

// Opening pauses and shows the fallback title; labels scramble for 0.75 s, then show the real
// times; a second Open while shown pauses again but does not restart the animation.
// With a metadata service the menu shows its title and its cover, which enables the cover image;
// without a cover the image keeps its sprite and state.
TEST_F(PauseMenuTest, OpenShowsTitleAndCover) {
    FakeMetadata metadata;
    metadata.title = "Lumen Drift";
    services_.metadata = &metadata;
    controller_->Open();
    EXPECT_EQ(song_title_->Text(), "Lumen Drift");
    EXPECT_FALSE(cover_->Enabled());
    EXPECT_EQ(cover_->GetSprite(), nullptr);

    Engine::Texture2D& texture = Engine::Texture2D::Create("Cover", 8, 8);
    Engine::Sprite& sprite = Engine::Sprite::Create("Cover", &texture, {0, 0, 8, 8}, {0.5f, 0.5f});
    metadata.cover = &sprite;
    // The menu is already shown here, so this also checks that a repeated Open reads title and
    // cover again.
    controller_->Open();
    EXPECT_TRUE(cover_->Enabled());
    EXPECT_EQ(cover_->GetSprite(), &sprite);
    metadata.cover = nullptr;
    controller_->Open();
    EXPECT_EQ(cover_->GetSprite(), &sprite);
    // The metadata is a local that dies with this body, before the fixture is torn down, so the
    // pointer to it is dropped first.
    services_.metadata = nullptr;
}

TEST_F(PauseMenuTest, OpenEntersAndSettlesOnTheRealTimes) {
    host_.current = 83500;
    controller_->Open();
    EXPECT_TRUE(controller_->IsOpen());
    EXPECT_EQ(host_.calls, std::vector<std::string>{"Pause"});
    EXPECT_EQ(song_title_->Text(), "Song Title");
    EXPECT_FLOAT_EQ(title_->Settings().character_spacing, -title_->FontSize());

    std::set<std::string> scrambled;
    // 42 frames are 0.7 s, which stays inside the 0.75 s of scrambling, so no real time gets into
    // the set. Equal draws collapse into one entry, hence a limit below the 14 or so expected.
    for (int frame = 0; frame < 42; ++frame) {
        Frames(1);
        scrambled.insert(current_->Text());
    }
    // New random values every 0.05 s: about 14 draws in 0.7 s.
    EXPECT_GE(scrambled.size(), 10u);
    // Brings the total to 0.8 s: the scramble is over, but the entry is still running. 83500 ms
    // reads 01:23 because the half second is dropped, not rounded.
    Seconds(0.1f);
    EXPECT_EQ(current_->Text(), "01:23");
    EXPECT_EQ(total_->Text(), "02:00");
    EXPECT_TRUE(animator_->IsEntering());

    controller_->Open();
    EXPECT_EQ(Count("Pause"), 2);
    EXPECT_TRUE(animator_->IsEntering());
    // Now 1.2 s after the first Open but only 0.4 s after the second. Had the second one restarted
    // the animation, it would still be entering, as it was at 0.8 s.
    Seconds(0.4f);
    EXPECT_FALSE(animator_->IsEntering());
    EXPECT_FLOAT_EQ(title_->Settings().character_spacing, title_->FontSize());
    // Progress 83.5 of 120 s over the 1800-pixel track.
    EXPECT_NEAR(fill_->Size().x, 83500.0f / 120000.0f * 1800.0f, 0.01f);
    // With the menu open, Tick returns true and passes the given current time on to the display.
    EXPECT_TRUE(controller_->Tick(83500, 120000));
    EXPECT_EQ(displayed_.back(), 83500);
}

// Resume pressed twice resumes once, after the 1.1 s exit; pressing pause during a resume exit
// restarts the enter animation and the song stays paused.
TEST_F(PauseMenuTest, ResumeRunsOnceAfterTheExit) {
    controller_->Open();
    Seconds(1.2f);
    controller_->Resume();
    controller_->Resume();
    EXPECT_TRUE(controller_->IsClosing());
    // One second is short of the 1.1 s exit, so nothing may have resumed yet; the next 0.2 s cross
    // its end.
    Seconds(1.0f);
    EXPECT_EQ(Count("Resume"), 0);
    Seconds(0.2f);
    EXPECT_FALSE(controller_->IsOpen());
    EXPECT_EQ(Count("Resume"), 1);

    controller_->Open();
    Seconds(1.2f);
    controller_->Resume();
    Seconds(0.5f);
    controller_->Open();
    EXPECT_FALSE(controller_->IsClosing());
    EXPECT_TRUE(animator_->IsEntering());
    // Waits far beyond the point where the abandoned exit would have finished. The count of 1
    // comes from the first half of the test, so a late Resume would make it 2.
    Seconds(3.0f);
    EXPECT_TRUE(controller_->IsOpen());
    EXPECT_EQ(Count("Resume"), 1);
}

// Retry rewinds the chart to the start time at once, draws the playfield moving from the current
// time back to the start during the exit, and restarts once. Opening the menu during that exit,
// or pressing retry again, changes nothing: the restart still comes, so chart and song meet again.
TEST_F(PauseMenuTest, RetryExitAlwaysEndsInARestart) {
    controller_->Open();
    Seconds(1.2f);
    // Taken after the entry has settled, since the buttons are still on their way before that.
    const Engine::Vector2 retry_base =
        static_cast<Engine::RectTransform&>(retry_->GetTransform()).AnchoredPosition();
    const Engine::Vector2 resume_base =
        static_cast<Engine::RectTransform&>(resume_->GetTransform()).AnchoredPosition();
    controller_->Retry();
    // The rewind happens inside Retry, before any frame runs, while the host's Restart waits for
    // the end of the exit. That gap is why this exit must not be abandoned.
    EXPECT_EQ(chart_.restarts, std::vector<int>{-2000});
    // The chart is already at -2000, but the display starts from the current 30000 so that the
    // playfield does not jump.
    EXPECT_TRUE(controller_->Tick(30000, 120000));
    EXPECT_EQ(displayed_.back(), 30000);
    Seconds(0.5f);
    // Unlike a resume exit, which Open turns back into an entry, this one goes on: no second Pause
    // and no second rewind.
    controller_->Open();
    controller_->Retry();
    EXPECT_EQ(Count("Pause"), 1);
    EXPECT_EQ(chart_.restarts.size(), 1u);
    EXPECT_TRUE(controller_->IsClosing());
    // The pressed button stays while the others slide away.
    Engine::Testing::ExpectNear(
        static_cast<Engine::RectTransform&>(retry_->GetTransform()).AnchoredPosition(), retry_base);
    EXPECT_LT(static_cast<Engine::RectTransform&>(resume_->GetTransform()).AnchoredPosition().y,
              resume_base.y - 1.0f);
    controller_->Tick(30000, 120000);
    EXPECT_GT(displayed_.back(), -2000);
    EXPECT_LT(displayed_.back(), 30000);
    // One second in, the display has reached the start exactly, ahead of the end of the exit at
    // 1.1 s, so the restart takes over from a playfield that already stands there.
    Seconds(0.5f);
    controller_->Tick(30000, 120000);
    EXPECT_EQ(displayed_.back(), -2000);
    Seconds(0.2f);
    EXPECT_FALSE(controller_->IsOpen());
    EXPECT_EQ(Count("Restart"), 1);
}

// However the menu closed (a resume or retry exit played out, or Exit during the entry), the next
// opening settles every button where it first stood: the exit slides the unpressed buttons away
// and the entry starts them below, and neither may be read back as where they belong.
TEST_F(PauseMenuTest, ButtonsSettleWhereTheyStoodWhateverClosedTheMenu) {
    auto position = [](Engine::Button* button) {
        return static_cast<Engine::RectTransform&>(button->GetTransform()).AnchoredPosition();
    };
    const std::vector<Engine::Button*> buttons = {resume_, retry_, exit_};
    // Measured before the menu has ever opened, so no animation has touched these positions.
    std::vector<Engine::Vector2> placed;
    for (Engine::Button* button : buttons)
        placed.push_back(position(button));
    struct Close {
        const char* name;
        // 1.2 s lets the entry finish; 0.3 s closes the menu while the buttons are still moving.
        float after_open_s;
        std::function<void()> close;
    };
    const std::vector<Close> closes = {
        {"resume", 1.2f, [this] { controller_->Resume(); }},
        {"retry", 1.2f, [this] { controller_->Retry(); }},
        {"exit during the entry", 0.3f, [this] { controller_->Exit(); }},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.name);
        controller_->Open();
        Seconds(close.after_open_s);
        close.close();
        // Outlasts the 1.1 s exit of resume and retry. Exit needs no wait, but waiting also gives
        // leftover motion a chance to show.
        Seconds(1.2f);
        ASSERT_FALSE(controller_->IsOpen());
        controller_->Open();
        Seconds(1.2f);
        for (std::size_t i = 0; i < buttons.size(); ++i)
            Engine::Testing::ExpectNear(position(buttons[i]), placed[i]);
        // Hides the menu at once, so the next round starts from a closed one.
        controller_->Exit();
    }
}

// Retry pressed while a resume exit runs must not rewind the chart under a song that resumes.
TEST_F(PauseMenuTest, RetryDuringAResumeExitIsIgnored) {
    controller_->Open();
    Seconds(1.2f);
    controller_->Resume();
    controller_->Retry();
    Seconds(1.2f);
    EXPECT_TRUE(chart_.restarts.empty());
    // An exact match: the ignored retry adds no Restart, and the resume that was already running
    // still completes.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"Pause", "Resume"}));
}

// Exit pauses, hides at once and reports; the buttons of the panel call the same operations.
TEST_F(PauseMenuTest, ExitHidesAtOnceAndReports) {
    pause_button_->OnClick().Raise();
    EXPECT_TRUE(controller_->IsOpen());
    exit_->OnClick().Raise();
    EXPECT_FALSE(controller_->IsOpen());
    EXPECT_EQ(exits_, 1);
    // One Pause from opening and one from Exit, which pauses again even though the play is already
    // paused.
    EXPECT_EQ(Count("Pause"), 2);
    // Longer than a full exit, to catch a Resume or Restart that was left scheduled.
    Seconds(1.2f);
    EXPECT_EQ(Count("Resume") + Count("Restart"), 0);
}

// Tutorial and lock switches: dimmed buttons stop responding, the pause button shows only when
// visible and allowed, and disallowing pause closes the menu.
TEST_F(PauseMenuTest, SwitchesDimAndHideTheButtons) {
    controller_->SetRetryAndExitDisabled(true);
    // Disabling looks at retry's interaction and exit's alpha, and enabling looks at them the
    // other way round, so both buttons and both effects are covered between the two halves.
    EXPECT_FALSE(retry_->Interactable());
    EXPECT_FLOAT_EQ(exit_->GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha(), 0.35f);
    controller_->SetRetryAndExitDisabled(false);
    EXPECT_TRUE(exit_->Interactable());
    EXPECT_FLOAT_EQ(retry_->GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
    controller_->SetLocked(true);
    EXPECT_FALSE(pause_button_->Interactable());
    controller_->SetLocked(false);

    controller_->SetPauseButtonVisible(false);
    EXPECT_FALSE(pause_button_->GetGameObject().ActiveSelf());
    controller_->SetPauseButtonVisible(true);
    EXPECT_TRUE(pause_button_->GetGameObject().ActiveSelf());
    controller_->Open();
    // Visibility is still switched on here, so the button disappears because pausing is
    // disallowed; the lines above show the opposite case, allowed but not visible.
    controller_->SetPauseAllowed(false);
    EXPECT_FALSE(controller_->IsOpen());
    EXPECT_FALSE(pause_button_->GetGameObject().ActiveSelf());
}

// A total of 0 gives an empty bar; progress outside an animation applies at once.
TEST_F(PauseMenuTest, ProgressWithoutATotalIsEmpty) {
    // The ratio would be 5000 / 0, so a total of 0 has to be handled apart and give a width of 0.
    controller_->SetProgress(5000, 0);
    EXPECT_FLOAT_EQ(fill_->Size().x, 0.0f);
    // Half of the 1800 track is 900, read without running a frame in between.
    controller_->SetProgress(60000, 120000);
    EXPECT_FLOAT_EQ(fill_->Size().x, 900.0f);
}

// The registered menu: its buttons read Resume, Retry and Quit, its controller and animator are
// wired, and the pause and resume buttons pause and, after the exit, resume the play.
TEST_F(PauseMenuTest, RegisteredMenuWorksThroughItsButtons) {
    PauseMenuView::Register();
    const Engine::ObjectTemplate* menu_template = Engine::TemplateRegistry::Find(PauseMenuView::kLocation);
    ASSERT_NE(menu_template, nullptr);
    Engine::GameObject& layer = Engine::Object::Instantiate(*menu_template, &CanvasRoot());
    auto* controller = layer.GetComponentInChildren<PauseMenuController>(true);
    ASSERT_NE(controller, nullptr);
    // A host of its own keeps these calls apart from those of the fixture's menu, which exists
    // beside this one.
    FakeController host;
    // The services lambda returns null, so opening and resuming are also shown to work with no
    // chart or metadata service.
    controller->Bind([&host] { return &host; }, [] { return nullptr; }, [](int) {}, [] {});
    Frames(1);
    EXPECT_FALSE(controller->IsOpen());
    std::vector<std::string> texts;
    for (Engine::Label* label : layer.GetComponentsInChildren<Engine::Label>(true))
        texts.push_back(label->Text());
    // The labels are searched by text because their order in the hierarchy is not part of what is
    // checked. The object named for resuming reads Resume, while the exit button reads Quit.
    for (const char* text : {"Resume", "Retry", "Quit", "Paused"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;

    std::vector<Engine::Button*> buttons = layer.GetComponentsInChildren<Engine::Button>(true);
    auto named = [&](std::string_view name) {
        for (Engine::Button* button : buttons)
            if (button->GetGameObject().Name() == name)
                return button;
        // The cast gives both returns the same type; a bare nullptr would make the lambda's
        // deduced return type conflict.
        return static_cast<Engine::Button*>(nullptr);
    };
    named("Pause Button")->OnClick().Raise();
    EXPECT_TRUE(controller->IsOpen());
    Seconds(1.2f);
    named("Resume")->OnClick().Raise();
    Seconds(1.2f);
    EXPECT_FALSE(controller->IsOpen());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Pause", "Resume"}));
}

// Needs no fixture, as FormatTime is called without an animator.
TEST(PauseMenuAnimatorTest, TimeLabelText) {
    struct Case {
        int ms;
        const char* text;
    };
    // Milliseconds are cut off (59999 stays at 00:59), negative times clamp to zero, and minutes
    // run past two digits instead of turning into hours: 6000000 ms is 6000 s, or 100:00.
    const Case cases[] = {
        {83500, "01:23"}, {0, "00:00"}, {-5, "00:00"}, {59999, "00:59"}, {6000000, "100:00"}};
    // One builder serves every case, so FormatTime has to replace the old text; if it appended,
    // the second case would read 01:2300:00.
    Engine::TextBuilder text(16);
    for (const Case& c : cases) {
        PauseMenuAnimator::FormatTime(c.ms, text);
        EXPECT_EQ(text.View(), c.text) << c.ms;
    }
}

}  // namespace
}  // namespace Lumivane::Gameplay::Pause

/*
 * Checks how GameplaySceneInjector carries stored settings into a play and how it decides that a
 * play has ended. A fake controller keeps the value each settings setter received and logs a name
 * per call, so the tests can compare values as well as call order. The settings tests load the
 * singleton store from a temporary database, then hand it with a fresh controller to ApplySettings
 * or ApplySetting. The end-of-play test needs no store: it sets the fake's duration and current
 * time by hand and asks IsEndOfPlay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/chart/Chart.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "scenes/game_flow/injector/GameplaySceneInjector.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

using Gameplay::IGameplayController;
using GlobalManager::GlobalSettingsStore;
using Utilities::GamePrefs::SettingsPrefs;

// Keeps what the settings setters were given; every other control is inert.
class SettingsController : public IGameplayController {
  public:
    // The argument is itself the assignment, so one expression stores the value and logs the call;
    // Record keeps only the name.
    void SetNoteSpeed(float speed) override { Record("NoteSpeed", note_speed = speed); }
    void SetAudioOffset(int offset_ms) override { Record("Offset", offset = offset_ms); }
    void SetMusicVolume(float volume) override { Record("MusicVolume", music_volume = volume); }
    void SetEffectVolume(float volume) override { Record("EffectVolume", effect_volume = volume); }
    void SetHitSoundsEnabled(bool enabled) override { Record("HitSounds", hit_sounds = enabled); }
    void SetSyncLinesEnabled(bool enabled) override { Record("SyncLine", sync_lines = enabled); }
    void SetNoteEffectsEnabled(bool enabled) override { Record("NoteFx", note_effects = enabled); }

    bool AreServicesReady() const override { return true; }
    bool IsBusy() const override { return false; }
    bool IsChartLoaded() const override { return true; }
    bool IsAudioLoaded() const override { return true; }
    bool IsPlayable() const override { return true; }
    bool IsAudioPlaying() const override { return false; }
    Gameplay::Chart::Chart* Chart() const override { return nullptr; }
    Engine::AudioClip* AudioClip() const override { return nullptr; }
    int SongLength() const override { return 0; }
    // Duration and CurrentTime read public fields, so a test can place chart time anywhere without
    // running a clock.
    int Duration() const override { return duration; }
    int CurrentTime() const override { return current; }
    int StartTime() const override { return -2000; }
    float NoteSpeed() const override { return note_speed; }
    int AudioOffset() const override { return offset; }
    float MusicVolume() const override { return music_volume; }
    bool HitSoundsEnabled() const override { return hit_sounds; }
    float EffectVolume() const override { return effect_volume; }
    bool SyncLinesEnabled() const override { return sync_lines; }
    bool NoteEffectsEnabled() const override { return note_effects; }
    bool PauseAllowed() const override { return true; }
    void SetPauseAllowed(bool) override {}
    bool IsPauseLocked() const override { return false; }
    void SetPauseLocked(bool) override {}
    bool IsPauseMenuOpen() const override { return false; }
    bool IsPauseMenuExiting() const override { return false; }
    Engine::EventHandlerId AddExitRequested(ExitHandler) override { return 0; }
    void RemoveExitRequested(Engine::EventHandlerId) override {}
    void OpenPauseMenu() override {}
    void HidePauseMenu() override {}
    void TogglePauseMenu() override {}
    // The fake offers neither an audio clip nor a playback control, which lets the end-of-play
    // test steer the result through duration and current alone.
    Gameplay::IPlaybackControl* Playback() const override { return nullptr; }
    Engine::EventHandlerId AddBusyChanged(BusyHandler) override { return 0; }
    void RemoveBusyChanged(Engine::EventHandlerId) override {}
    Engine::EventHandlerId AddLoadFailed(FailureHandler) override { return 0; }
    void RemoveLoadFailed(Engine::EventHandlerId) override {}
    Engine::Task<void> LoadAsync(std::unique_ptr<Gameplay::Chart::Chart>,
                                 std::shared_ptr<Engine::AudioClip>,
                                 Engine::CancellationToken) override {
        // The lone co_return makes this a coroutine that ends without loading; an empty body would
        // run off the end of a function that has to return a Task.
        co_return;
    }
    Engine::Task<void> LoadChartAsync(std::unique_ptr<Gameplay::Chart::Chart>,
                                      Engine::CancellationToken) override {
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
    void Resume() override {}
    void Restart() override {}
    void Pause() override {}
    void Stop() override {}
    void TogglePause() override {}
    void Seek(int, bool) override {}
    void SetJudgementMode(Gameplay::Judgement::JudgementInputMode) override {}
    void SetSongInfo(std::string_view, std::string_view) override {}
    void SetCover(Engine::Sprite*) override {}
    void SetTutorial(std::shared_ptr<const Gameplay::Tutorial::TutorialScript>, Engine::Font*) override {}
    void RebuildChart() override {}
    void TickClock() override {}
    void DisplayAt(int) override {}
    void UpdateAt(int) override {}

    // The starting values differ from all the seeded ones (-1 against 1.0, 0 or 0.7, false against
    // true), so a setter that was skipped shows up as a wrong value in the seeded test.
    float note_speed = -1.0f;
    int offset = -1;
    float music_volume = -1.0f;
    float effect_volume = -1.0f;
    bool hit_sounds = false;
    bool sync_lines = false;
    bool note_effects = false;
    int duration = 0;
    int current = 0;
    // One entry per setter call, in call order and with repeats kept. The entries are the labels
    // passed to Record, such as "Offset" for SetAudioOffset, and the expected lists must use the
    // same spelling.
    std::vector<std::string> calls;

  private:
    // The second parameter is unnamed because its value is already stored by the time of the call;
    // the template lets float, int and bool setters share one helper.
    template <typename T>
    void Record(const char* name, T) {
        calls.emplace_back(name);
    }
};

class InjectorSettingsTest : public GlobalManager::Testing::TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        // The reset comes before opening and loading, so that an instance left by an earlier test
        // cannot carry its values into this one.
        GlobalSettingsStore::ResetInstanceForTesting();
        OpenDatabase();
        GlobalSettingsStore::Instance().Load();
    }
    void TearDown() override {
        // Mirrors SetUp: the store goes first, so the singleton does not outlive the temporary
        // database it was loaded from.
        GlobalSettingsStore::ResetInstanceForTesting();
        TempDatabaseTest::TearDown();
    }

    // Asks for the instance on each call, so no reference is kept across a reset.
    GlobalSettingsStore& Store() { return GlobalSettingsStore::Instance(); }
};

// The seeded texts reach the play in its order; hit sounds are always on.
TEST_F(InjectorSettingsTest, SeededSettingsApplyInOrder) {
    SettingsController controller;
    GameplaySceneInjector::ApplySettings(controller, Store());
    // Comparing the whole list makes a missing, extra, repeated or swapped call fail, not just a
    // wrong value.
    EXPECT_EQ(controller.calls,
              (std::vector<std::string>{"NoteSpeed", "Offset", "MusicVolume", "EffectVolume", "HitSounds",
                                        "SyncLine", "NoteFx"}));
    EXPECT_EQ(controller.note_speed, 1.0f);
    EXPECT_EQ(controller.offset, 0);
    EXPECT_EQ(controller.music_volume, 1.0f);
    // EXPECT_EQ allows no tolerance here: the setter has to get exactly the float that 0.7f
    // denotes.
    EXPECT_EQ(controller.effect_volume, 0.7f);
    EXPECT_TRUE(controller.hit_sounds);
    EXPECT_TRUE(controller.sync_lines);
    EXPECT_TRUE(controller.note_effects);
}

// Each stored text, good or bad, gives the value the play gets; bad ones take the reader's own
// fallback, not the seeded default.
TEST_F(InjectorSettingsTest, StoredTextsAndTheirFallbacks) {
    struct Case {
        SettingsPrefs key;
        const char* text;
        float expected;  // booleans as 0 and 1
    };
    // Volumes are stored as percentages, so "50" arrives as 0.5. Numbers out of range count as
    // bad: 99999999999 does not fit a 32-bit int, and 1e39 is above the largest float (about
    // 3.4e38) although a hundredth of it would fit. A leading space is accepted in " -35". For the
    // switches "0" means off, while other integers and unreadable texts mean on.
    const Case cases[] = {
        {SettingsPrefs::NoteSpeed, "8.5", 8.5f},      {SettingsPrefs::NoteSpeed, "fast", 6.0f},
        {SettingsPrefs::NoteSpeed, "NaN", 6.0f},      {SettingsPrefs::NoteSpeed, "", 6.0f},
        {SettingsPrefs::Offset, " -35", -35.0f},      {SettingsPrefs::Offset, "12.5", 0.0f},
        {SettingsPrefs::Offset, "99999999999", 0.0f}, {SettingsPrefs::MusicVolume, "50", 0.5f},
        {SettingsPrefs::MusicVolume, "loud", 1.0f},   {SettingsPrefs::MusicVolume, "1e39", 1.0f},
        {SettingsPrefs::EffectVolume, "25", 0.25f},   {SettingsPrefs::EffectVolume, "Infinity", 0.7f},
        {SettingsPrefs::SyncLine, "0", 0.0f},         {SettingsPrefs::SyncLine, "2", 1.0f},
        {SettingsPrefs::SyncLine, "off", 1.0f},       {SettingsPrefs::NoteFx, "0", 0.0f},
        {SettingsPrefs::NoteFx, "-1", 1.0f},          {SettingsPrefs::NoteFx, "no", 1.0f},
    };
    // The rows share one store and leave their texts behind. That does no harm, because each row
    // writes its own key first and checks only the field that key feeds.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Utilities::GamePrefs::SettingsPrefsName(c.key)) + " = '" + c.text + "'");
        // A failed write would leave the previous text in place and make the row test the wrong
        // input, so the test stops here.
        ASSERT_TRUE(Store().Set(c.key, c.text));
        SettingsController controller;
        GameplaySceneInjector::ApplySettings(controller, Store());
        // The lambda picks the one field that belongs to the row's key and brings it to float, so
        // a single comparison serves all rows.
        const float got = [&] {
            switch (c.key) {
                case SettingsPrefs::NoteSpeed:
                    return controller.note_speed;
                case SettingsPrefs::Offset:
                    // The cast is needed: the lambda's return type is deduced, and an int here
                    // would clash with the float of the other branches.
                    return static_cast<float>(controller.offset);
                case SettingsPrefs::MusicVolume:
                    return controller.music_volume;
                case SettingsPrefs::EffectVolume:
                    return controller.effect_volume;
                case SettingsPrefs::SyncLine:
                    return controller.sync_lines ? 1.0f : 0.0f;
                // Stands for NoteFx, the one key in the table without its own case. A row with a
                // new key needs a case too, or it would be judged by note_effects.
                default:
                    return controller.note_effects ? 1.0f : 0.0f;
            }
        }();
        EXPECT_EQ(got, c.expected);
    }
}

// A changed key re-applies only its own setter; keys no play uses touch nothing.
TEST_F(InjectorSettingsTest, OneChangedKeyCallsOneSetter) {
    // An empty list means the key must not reach the controller at all. Only the calls are
    // compared here; the values are covered by the tests above.
    const std::pair<SettingsPrefs, std::vector<std::string>> cases[] = {
        {SettingsPrefs::NoteSpeed, {"NoteSpeed"}},
        {SettingsPrefs::Offset, {"Offset"}},
        {SettingsPrefs::MusicVolume, {"MusicVolume"}},
        {SettingsPrefs::EffectVolume, {"EffectVolume"}},
        {SettingsPrefs::SyncLine, {"SyncLine"}},
        {SettingsPrefs::NoteFx, {"NoteFx"}},
        {SettingsPrefs::SEVolume, {}},
        {SettingsPrefs::BGMVolume, {}},
        {SettingsPrefs::Language, {}},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(std::string(Utilities::GamePrefs::SettingsPrefsName(key)));
        // A fresh controller per key keeps the call list from growing across rows.
        SettingsController controller;
        GameplaySceneInjector::ApplySetting(controller, Store(), key);
        EXPECT_EQ(controller.calls, expected);
    }
}

// Without a song sample the end comes only from chart time reaching a known length.
TEST(InjectorEndOfPlay, ChartTimeEndsThePlayOnlyWithAKnownLength) {
    SettingsController controller;
    // A duration of 0 stands for an unknown length, so even 500000 ms of chart time does not end
    // the play.
    controller.duration = 0;
    controller.current = 500000;
    EXPECT_FALSE(GameplaySceneInjector::IsEndOfPlay(controller));
    controller.duration = 120000;
    // One millisecond short of the end still counts as playing.
    controller.current = 119999;
    EXPECT_FALSE(GameplaySceneInjector::IsEndOfPlay(controller));
    // The limit is inclusive: the play is over as soon as current equals duration, at 120000.
    controller.current = 120000;
    EXPECT_TRUE(GameplaySceneInjector::IsEndOfPlay(controller));
}

}  // namespace
}  // namespace Lumivane::Scenes::GameFlow

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/OfflineAudioPlatform.h"
#include "audio/tervox/Initializer.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "global/background_music/GlobalBackgroundMusicController.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/sound_effects/GlobalSoundEffectController.h"
#include "global/sound_effects/SoundEffectEntry.h"
#include "global/support/TempDatabase.h"
#include "input/engine/extension/TouchInputSource.h"
#include "prefabs/offset_calibration/OffsetCalibrationPanel.h"
#include "prefabs/offset_calibration/OffsetCalibrationTemplate.h"
#include "support/ArtifactPath.h"
#include "support/MixOnsets.h"
#include "tools/calibrate/ScriptedTapper.h"

namespace Lumivane::GlobalManager {
namespace {

namespace fs = std::filesystem;
using Prefs = GlobalSettingsStore::SettingsPrefs;

constexpr int kRate = 48000;
constexpr double kStep = 1.0 / 60.0;
// One output frame: onsets and schedules are exact to the frame.
constexpr double kFrame = 1.0 / kRate;
constexpr const char* kMenuScene = "Menu Test Scene";
// Far above what any test here mixes; a run that never ends stops writing at this length.
constexpr double kMixLimitSeconds = 30.0;

// A mono clip holding one constant level, so that the mix shows gaps, doubling and fades as
// plain numbers.
void WriteLevel(const fs::path& path, double seconds, float level) {
    fs::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    const std::vector<float> frames(static_cast<std::size_t>(std::lround(seconds * kRate)), level);
    sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size()));
    sf_close(file);
}

// A headless run of the game's menu audio in a small scene with its own audio package: the run's
// offline mix goes to a WAV file as with --audio-out and is read back when the run ends. The music
// has a short intro and loop and short timings so that every event fits into a few seconds.
class MenuAudioMixTest : public Testing::TempDatabaseTest {
  protected:
    static constexpr float kIntroLevel = 0.25f;
    static constexpr float kEffectLevel = 0.5f;
    static constexpr float kLoopLevel = 0.4f;
    static constexpr double kIntroSeconds = 0.4;
    static constexpr double kLoopClipSeconds = 0.3;
    static constexpr double kEffectSeconds = 0.05;

    void SetUp() override {
        TempDatabaseTest::SetUp();
        OpenDatabase();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalSettingsStore::Instance().Load();
        previous_root_ = Engine::Resources::Root();
        content_ = folder_.Path() / "content";
        Engine::Resources::SetRoot(content_.string());
        WriteLevel(content_ / "Audios/intro.wav", kIntroSeconds, kIntroLevel);
        WriteLevel(content_ / "Audios/loop.wav", kLoopClipSeconds, kIntroLevel);
        for (const SoundEffectEntry& entry : kSoundEffectEntries)
            WriteLevel(EffectFile(entry.effect), entry.looping ? 0.1 : kEffectSeconds,
                       entry.looping ? kLoopLevel : kEffectLevel);
        WriteManifest(kSoundEffectEntries.size());
        GlobalBackgroundMusicController::ResetInstanceForTesting();
        GlobalSoundEffectController::ResetInstanceForTesting();
        GlobalSoundEffectController::ResetStatics();
    }
    void TearDown() override {
        Finish();
        GlobalBackgroundMusicController::ResetInstanceForTesting();
        GlobalSoundEffectController::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        Engine::Resources::SetRoot(previous_root_);
        TempDatabaseTest::TearDown();
    }

    fs::path EffectFile(SoundEffect effect) const {
        return content_ / "Audios/Effects" /
               (std::string(kSoundEffectEntries[static_cast<int>(effect)].name) + ".wav");
    }
    // The package lists both music clips and the first `effects` effects.
    void WriteManifest(std::size_t effects) const {
        std::ofstream manifest(content_ / "Audios/manifest.json");
        manifest
            << R"({"package": "Audios", "entries": [)"
            << R"({"location": "BGM_BackgroundMusicIntro", "file": "intro.wav", "kind": "AudioClip"},)"
            << R"({"location": "BGM_BackgroundMusicArtCoreLoop", "file": "loop.wav", "kind": "AudioClip"})";
        for (std::size_t i = 0; i < effects; ++i)
            manifest << R"(, {"location": ")" << kSoundEffectEntries[i].address << R"(", "file": "Effects/)"
                     << kSoundEffectEntries[i].name << R"(.wav", "kind": "AudioClip"})";
        manifest << "]}";
    }

    // Starts the run in the menu scene with the mix file open from DSP time 0.
    void Start(double mix_limit_seconds = kMixLimitSeconds) {
        Engine::SceneRegistry::Register(std::string("Tests/") + kMenuScene + ".scene", [](Engine::Scene) {});
        Engine::SceneRegistry::Register("Tests/Song Select Scene.scene", [](Engine::Scene) {});
        Engine::AudioSettings::SetOutputSampleRate(kRate);
        Plugins::Tervox::Audio::TervoxOffline::Use(true);
        offline_ = std::make_unique<App::OfflineAudioPlatform>(null_platform_);
        app_ = std::make_unique<Engine::Application>(*offline_, Engine::ApplicationOptions{kStep});
        Engine::StartupHooks hooks;
        hooks.Add(Engine::StartupStage::SubsystemRegistration,
                  &Plugins::Tervox::Audio::Initializer::RuntimeInitialize);
        app_->Start(kMenuScene, hooks);
        offline_->BeginMixFile(mix_path_.string(), mix_limit_seconds);
        ASSERT_EQ(Engine::AudioSettings::DspTime(), 0.0);
    }
    // Ends the run and reads its mix back.
    std::shared_ptr<Engine::AudioClip> Finish() {
        if (app_ == nullptr)
            return nullptr;
        app_.reset();
        EXPECT_EQ(offline_->MixLimitReached(), expect_mix_limit_);
        offline_.reset();
        Plugins::Tervox::Audio::TervoxOffline::Use(false);
        return Engine::AudioClip::FromFile(mix_path_.string());
    }
    // Whole frames, counted rather than read off the DSP clock, which stands still while the
    // native output is paused.
    void RunSeconds(double seconds) {
        for (long frame = std::lround(seconds / kStep); frame > 0; --frame)
            app_->RunFrame();
    }
    static double Now() { return Engine::AudioSettings::DspTime(); }

    static GlobalBackgroundMusicController& StartMusic() {
        GlobalBackgroundMusicController& music = GlobalBackgroundMusicController::Instance();
        GlobalBackgroundMusicController::Fields fields;
        fields.introCutSeconds = 1.0;
        fields.loopPeriodSeconds = 0.6;
        fields.scheduleLeadSeconds = 0.3;
        fields.fadeOutSeconds = 0.3f;
        music.SetFields(fields);
        Engine::Task<> initialization = music.InitializeAsync();
        EXPECT_TRUE(initialization.IsCompleted());
        EXPECT_TRUE(music.IsInitialized());
        return music;
    }
    static GlobalSoundEffectController& StartEffects() {
        GlobalSoundEffectController& effects = GlobalSoundEffectController::Instance();
        Engine::Task<> initialization = effects.InitializeAsync();
        EXPECT_TRUE(initialization.IsCompleted());
        EXPECT_TRUE(effects.IsInitialized());
        return effects;
    }

    // The mix's left channel.
    static std::vector<float> Left(const Engine::AudioClip& mix) {
        std::vector<float> samples(static_cast<std::size_t>(mix.Samples() * mix.Channels()));
        EXPECT_TRUE(mix.GetData(samples, 0));
        std::vector<float> left(static_cast<std::size_t>(mix.Samples()));
        for (std::size_t i = 0; i < left.size(); ++i)
            left[i] = samples[i * static_cast<std::size_t>(mix.Channels())];
        return left;
    }
    static std::size_t At(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
    // The loudest sample in [from, to) seconds.
    static float Peak(const std::vector<float>& left, double from, double to) {
        float peak = 0.0f;
        for (std::size_t i = At(from); i < std::min(At(to), left.size()); ++i)
            peak = std::max(peak, std::abs(left[i]));
        return peak;
    }

    fs::path content_;
    std::string previous_root_;
    // One per test, since suites run side by side.
    const fs::path mix_path_ = Lumivane::Testing::ArtifactPath(
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav");
    Engine::NullPlatform null_platform_;
    std::unique_ptr<App::OfflineAudioPlatform> offline_;
    std::unique_ptr<Engine::Application> app_;
    bool expect_mix_limit_ = false;
};

// The intro starts 0.5 s after the play request, the loop a cut later and then a period apart on
// alternating voices, each to the output frame. Entering song select fades the music out within its
// fade time; coming back starts it again from the intro.
TEST_F(MenuAudioMixTest, MusicSchedulesOnTheDspClockAndFadesOutInSongSelect) {
    Start();
    RunSeconds(0.1);
    const double play = Now();
    GlobalBackgroundMusicController& music = StartMusic();
    EXPECT_TRUE(music.IsPlaying());
    // The start of each scheduling on "Loop A" and "Loop B", in order.
    std::vector<double> starts[2];
    for (long frame = std::lround(3.4 / kStep); frame > 0; --frame) {
        app_->RunFrame();
        for (int voice = 0; voice < 2; ++voice) {
            const ScheduledVoice& loop = *music.VoiceForTesting(voice + 1);
            const double start = loop.EndTime() - kLoopClipSeconds;
            if (loop.IsScheduled() &&
                (starts[voice].empty() || std::abs(starts[voice].back() - start) > 1e-9))
                starts[voice].push_back(start);
        }
    }
    const double leave = Now();
    Engine::SceneManager::LoadScene("Song Select Scene");
    RunSeconds(0.3 + kStep);
    EXPECT_FALSE(music.IsPlaying());
    RunSeconds(0.5);
    const double back = Now();
    Engine::SceneManager::LoadScene(kMenuScene);
    EXPECT_TRUE(music.IsPlaying());
    RunSeconds(1.0);
    const auto mix = Finish();
    ASSERT_NE(mix, nullptr);

    ASSERT_EQ(starts[0].size(), 2u);
    ASSERT_EQ(starts[1].size(), 2u);
    EXPECT_NEAR(starts[0][0], play + 1.5, 1e-9);
    EXPECT_NEAR(starts[1][0], play + 2.1, 1e-9);
    EXPECT_NEAR(starts[0][1], play + 2.7, 1e-9);
    EXPECT_NEAR(starts[1][1], play + 3.3, 1e-9);
    const std::vector<double> expected{play + 0.5, play + 1.5, play + 2.1,
                                       play + 2.7, play + 3.3, back + 0.5};
    const std::vector<double> onsets = ::Testing::MixOnsets(*mix);
    ASSERT_EQ(onsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(onsets[i], expected[i], 1.5 * kFrame) << i;
    // The repetition under way when song select opened fades: softer after a third of the fade,
    // gone after all of it.
    const std::vector<float> left = Left(*mix);
    const float full = Peak(left, leave - 0.05, leave);
    EXPECT_NEAR(full, kIntroLevel, 1e-6);
    EXPECT_LT(Peak(left, leave + 0.1 + kStep, leave + 0.15), 0.8f * full);
    EXPECT_GT(Peak(left, leave + 0.1 + kStep, leave + 0.15), 0.4f * full);
    EXPECT_EQ(Peak(left, leave + 0.3 + kStep, back + 0.5), 0.0f);
    // From the intro again: its level, for the intro's length.
    EXPECT_NEAR(Peak(left, back + 0.5, back + 0.5 + kIntroSeconds), kIntroLevel, 1e-6);
}

// Pausing the application (as losing focus does) fades the music out and stops it; resuming starts
// it again from the intro, and resuming within the fade takes the music back to full volume where
// it is. A frame that comes
// seconds late schedules the due repetition 0.1 s ahead and measures the next one from there.
TEST_F(MenuAudioMixTest, PauseFadesAndALateFrameSchedulesAhead) {
    Start();
    RunSeconds(0.1);
    const double play = Now();
    GlobalBackgroundMusicController& music = StartMusic();
    RunSeconds(0.6);
    Engine::Application::SetPaused(true);
    RunSeconds(0.3 + kStep);
    EXPECT_FALSE(music.IsPlaying());
    const double regained = Now();
    Engine::Application::SetPaused(false);
    RunSeconds(1.0);
    Engine::Application::SetPaused(true);
    RunSeconds(0.1);
    EXPECT_LT(music.VoiceForTesting(0)->Source()->Volume(), 0.8f);
    Engine::Application::SetPaused(false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.VoiceForTesting(0)->Source()->Volume(), 1.0f);
    // The first repetition is due at regained + 1.5; the frame after this comes 2 s late.
    ASSERT_FALSE(music.VoiceForTesting(1)->IsScheduled());
    std::vector<float> skipped(static_cast<std::size_t>(2 * kRate) * 2);
    Plugins::Tervox::Audio::TervoxOffline::Render(skipped, 2 * kRate);
    app_->RunFrame();
    const double late = Now();
    EXPECT_GT(late, regained + 1.5);
    ASSERT_TRUE(music.VoiceForTesting(1)->IsScheduled());
    EXPECT_NEAR(music.VoiceForTesting(1)->EndTime() - kLoopClipSeconds, late + 0.1, 1e-9);
    RunSeconds(0.5);
    ASSERT_TRUE(music.VoiceForTesting(2)->IsScheduled());
    EXPECT_NEAR(music.VoiceForTesting(2)->EndTime() - kLoopClipSeconds, late + 0.7, 1e-9);
    const auto mix = Finish();
    ASSERT_NE(mix, nullptr);

    const std::vector<double> onsets = ::Testing::MixOnsets(*mix);
    ASSERT_GE(onsets.size(), 2u);
    EXPECT_NEAR(onsets[0], play + 0.5, 1.5 * kFrame);
    EXPECT_NEAR(onsets[1], regained + 0.5, 1.5 * kFrame);
    EXPECT_EQ(Peak(Left(*mix), play + 1.0 + kStep, regained + 0.5), 0.0f);
}

// Play(UiSelect) twice in a frame sounds once from that frame; the pause loop plays from its frame
// with no gap or overlap at its seams and, once stopped with 0.2 s, fades linearly frame by frame
// and ends.
TEST_F(MenuAudioMixTest, EffectsAndThePauseLoopLandOnTheirFrames) {
    Start();
    RunSeconds(0.1);
    GlobalSoundEffectController& effects = StartEffects();
    EXPECT_FLOAT_EQ(effects.Volume(), 1.0f);
    const double select = Now();
    GlobalSoundEffectController::Play(SoundEffect::UiSelect);
    GlobalSoundEffectController::Play(SoundEffect::UiSelect);
    RunSeconds(0.3);
    const double loop = Now();
    GlobalSoundEffectController::StartLoop(SoundEffect::PauseLoop);
    RunSeconds(0.55);
    const double stop = Now();
    GlobalSoundEffectController::StopLoop(SoundEffect::PauseLoop, 0.2f);
    RunSeconds(0.4);
    EXPECT_FALSE(effects.GetLoopVoice(SoundEffect::PauseLoop)->IsPlaying());
    const auto mix = Finish();
    ASSERT_NE(mix, nullptr);

    const std::vector<double> onsets = ::Testing::MixOnsets(*mix);
    ASSERT_EQ(onsets.size(), 2u);
    EXPECT_NEAR(onsets[0], select, 0.5 * kFrame);
    EXPECT_NEAR(onsets[1], loop, 0.5 * kFrame);
    const std::vector<float> left = Left(*mix);
    // One instance: the clip's own level, not twice it.
    EXPECT_NEAR(Peak(left, select, select + kEffectSeconds), kEffectLevel, 1e-6);
    // Five seams, every frame at the loop's level.
    for (std::size_t i = At(loop); i < At(stop); ++i)
        ASSERT_NEAR(left[i], kLoopLevel, 1e-6) << "at " << i * kFrame - loop << " s";
    // Frame k of the fade is mixed at 1 - k x step / 0.2 of the level.
    for (int k = 0; k <= 10; ++k) {
        const double frame_end = stop + (k + 1) * kStep - 2 * kFrame;
        EXPECT_NEAR(left[At(frame_end)], kLoopLevel * (1.0 - k * kStep / 0.2), 2e-4) << "fade frame " << k;
    }
    EXPECT_EQ(Peak(left, stop + 13 * kStep, stop + 0.4), 0.0f);
}

// SEVolume 0 silences everything: one-shots do not even start, and the pause loop plays on at
// volume 0 until the setting comes back, when it is heard without a restart.
TEST_F(MenuAudioMixTest, SeVolumeZeroGivesSilence) {
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(Prefs::SEVolume, "0"));
    Start();
    GlobalSoundEffectController& effects = StartEffects();
    GlobalSoundEffectController::Play(SoundEffect::UiSelect);
    GlobalSoundEffectController::Play(SoundEffect::PauseEnter);
    GlobalSoundEffectController::StartLoop(SoundEffect::PauseLoop);
    RunSeconds(0.5);
    EXPECT_FALSE(effects.GetSource(SoundEffect::UiSelect)->IsPlaying());
    EXPECT_TRUE(effects.GetLoopVoice(SoundEffect::PauseLoop)->IsPlaying());
    const double loud = Now();
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(Prefs::SEVolume, "100"));
    RunSeconds(0.2);
    const auto mix = Finish();
    ASSERT_NE(mix, nullptr);

    const std::vector<float> left = Left(*mix);
    EXPECT_EQ(Peak(left, 0.0, loud), 0.0f);
    const std::vector<double> onsets = ::Testing::MixOnsets(*mix);
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(onsets[0], loud, kStep);
    EXPECT_NEAR(Peak(left, loud + kStep, loud + 0.2), kLoopLevel, 1e-6);
}

// An effect whose clip is cut inside its header, or is not in the package at all, gives one
// warning and stays silent (its loop too); the other effects still sound.
TEST_F(MenuAudioMixTest, ABrokenEffectIsSkippedWithOneWarning) {
    struct Case {
        const char* name;
        SoundEffect broken;
        bool truncate;  // Else left out of the manifest.
        const char* warning;
    };
    const Case cases[] = {
        {"truncated", SoundEffect::UiSelect, true,
         "Sound effect 'SE_NS_Selecting_Oneshot' could not be decoded."},
        {"missing", SoundEffect::PauseExit, false,
         "Sound effect 'SE_NS_Pause_END_Oneshot' is missing from the audio package."},
        {"loop truncated", SoundEffect::PauseLoop, true,
         "Sound effect 'SE_NS_Pausing_Loop' could not be decoded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteManifest(c.truncate ? kSoundEffectEntries.size() : static_cast<std::size_t>(c.broken));
        if (c.truncate)
            fs::resize_file(EffectFile(c.broken), 30);
        Start();
        GlobalSoundEffectController* effects = nullptr;
        {
            Engine::Log::ScopedCapture log;
            effects = &StartEffects();
            std::vector<Engine::LogEntry> warnings;
            for (const Engine::LogEntry& entry : log.Entries())
                if (entry.level != Engine::LogLevel::Info)
                    warnings.push_back(entry);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].level, Engine::LogLevel::Warning);
            EXPECT_EQ(warnings[0].message, c.warning);
        }
        EXPECT_EQ(effects->GetSource(c.broken), nullptr);
        EXPECT_EQ(effects->GetLoopVoice(c.broken), nullptr);
        GlobalSoundEffectController::Play(c.broken);
        GlobalSoundEffectController::StartLoop(c.broken);
        RunSeconds(0.3);
        const double other = Now();
        GlobalSoundEffectController::Play(SoundEffect::DifficultySwitch);
        RunSeconds(0.3);
        const auto mix = Finish();
        ASSERT_NE(mix, nullptr);
        const std::vector<double> onsets = ::Testing::MixOnsets(*mix);
        ASSERT_EQ(onsets.size(), 1u);
        EXPECT_NEAR(onsets[0], other, 0.5 * kFrame);
        // The next case starts from whole files.
        GlobalSoundEffectController::ResetInstanceForTesting();
        GlobalSoundEffectController::ResetStatics();
        WriteLevel(EffectFile(c.broken), c.broken == SoundEffect::PauseLoop ? 0.1 : kEffectSeconds,
                   c.broken == SoundEffect::PauseLoop ? kLoopLevel : kEffectLevel);
    }
}

// Without the audio package both controllers warn once and stay off; when the settings cannot be
// read (no database), the failure is logged and they stay off holding nothing. Requests are then
// ignored silently.
TEST_F(MenuAudioMixTest, InitialisationFailuresLeaveTheMenusSilent) {
    struct Case {
        const char* name;
        bool without_package;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no package",
         true,
         {"Sound effects are disabled: the audio package is not ready.",
          "Background music is disabled: the audio package is not ready."}},
        {"no database", false, {"Database is not initialized.", "Database is not initialized."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.without_package)
            fs::remove(content_ / "Audios/manifest.json");
        else
            GlobalSettingsStore::ResetInstanceForTesting();
        Start();
        if (!c.without_package)
            GlobalDatabase::ResetInstanceForTesting();
        Engine::Log::ScopedCapture log;
        GlobalSoundEffectController& effects = GlobalSoundEffectController::Instance();
        GlobalBackgroundMusicController& music = GlobalBackgroundMusicController::Instance();
        Engine::Task<> effects_start = effects.InitializeAsync();
        Engine::Task<> music_start = music.InitializeAsync();
        EXPECT_TRUE(effects_start.IsCompleted() && music_start.IsCompleted());
        EXPECT_FALSE(effects.IsInitialized());
        EXPECT_FALSE(music.IsInitialized());
        std::vector<std::string> lines;
        for (const Engine::LogEntry& entry : log.Entries())
            if (entry.level != Engine::LogLevel::Info)
                lines.push_back(entry.message);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(effects.GetSource(SoundEffect::UiSelect), nullptr);
        EXPECT_EQ(music.VoiceForTesting(0), nullptr);
        GlobalSoundEffectController::Play(SoundEffect::UiSelect);
        GlobalSoundEffectController::StartLoop(SoundEffect::PauseLoop);
        music.Play();
        RunSeconds(0.6);
        const auto mix = Finish();
        ASSERT_NE(mix, nullptr);
        EXPECT_TRUE(::Testing::MixOnsets(*mix).empty());
        GlobalBackgroundMusicController::ResetInstanceForTesting();
        GlobalSoundEffectController::ResetInstanceForTesting();
        WriteManifest(kSoundEffectEntries.size());
    }
}

// A run that goes on past its mix's limit has the file closed there, with an error, instead of
// filling the disk.
TEST_F(MenuAudioMixTest, AMixEndsAtItsLengthLimit) {
    Start(0.5);
    Engine::Log::ScopedCapture log;
    RunSeconds(1.0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the mix reached its length limit"));
    expect_mix_limit_ = true;
    const auto mix = Finish();
    ASSERT_NE(mix, nullptr);
    EXPECT_LE(mix->Length(), 0.5);
    EXPECT_GT(mix->Length(), 0.5 - kStep - kFrame);
}

// Volume settings are percentages clamped to [0, 1]; text that does not parse, and text that
// parses to NaN or an infinity, read as the reader's fallback (music 100, effects 70) instead of
// muting everything.
TEST_F(MenuAudioMixTest, VolumeSettingsFallBackWhenNotFinite) {
    struct Case {
        const char* text;
        float music, effects;
    };
    const Case cases[] = {
        {"50", 0.5f, 0.5f},  {"250", 1.0f, 1.0f},      {"-5", 0.0f, 0.0f},        {"abc", 1.0f, 0.7f},
        {"NaN", 1.0f, 0.7f}, {"Infinity", 1.0f, 0.7f}, {"-Infinity", 1.0f, 0.7f},
    };
    Start();
    GlobalSoundEffectController& effects = StartEffects();
    GlobalBackgroundMusicController& music = StartMusic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(GlobalSettingsStore::Instance().Set(Prefs::BGMVolume, c.text));
        ASSERT_TRUE(GlobalSettingsStore::Instance().Set(Prefs::SEVolume, c.text));
        EXPECT_FLOAT_EQ(music.VoiceForTesting(0)->Source()->Volume(), c.music);
        EXPECT_FLOAT_EQ(effects.Volume(), c.effects);
        EXPECT_FLOAT_EQ(effects.GetSource(SoundEffect::UiSelect)->Volume(), c.effects);
    }
}

// The offset calibration silences the menus while it is open: the music fades out and the listener
// pauses. Cancelling, with the finger still on the screen, gives both back in that frame: the
// music starts again from its intro 0.5 s later, while the panel waits for the lift.
TEST_F(MenuAudioMixTest, TheCalibrationPanelGivesTheMusicBackAsItCloses) {
    using Prefabs::Settings::OffsetCalibrationPanel;
    Start();
    RunSeconds(0.1);
    GlobalBackgroundMusicController& music = StartMusic();
    RunSeconds(0.6);
    const Engine::Vector2 screen{static_cast<float>(Engine::Screen::Width()),
                                 static_cast<float>(Engine::Screen::Height())};
    auto tapper = std::make_unique<Tools::ScriptedTapper>(Tools::ScriptedTapper::Options{}, screen);
    Prefabs::Settings::OffsetCalibrationTemplate::Register();
    Engine::WeakHandle<OffsetCalibrationPanel> panel =
        Engine::Object::Instantiate(OffsetCalibrationPanel::kTemplateLocation)
            .GetComponent<OffsetCalibrationPanel>();
    panel->Initialize(0, [](int) {});
    app_->RunFrame();
    EXPECT_TRUE(Engine::AudioListener::Pause());
    RunSeconds(0.3 + kStep);
    EXPECT_FALSE(music.IsPlaying());

    Engine::Canvas::UpdateCanvases(screen);
    const auto corners = panel->Parts().cancelButton->GetWorldCorners();
    tapper->BeginFrame(Engine::Time::RealtimeSinceStartup());
    tapper->Press({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f},
                  tapper->NowMs());
    tapper->Deliver();
    app_->RunFrame();
    const double closed = Now();
    ASSERT_TRUE(panel.IsAlive());
    EXPECT_TRUE(panel->IsClosing());
    EXPECT_FALSE(Engine::AudioListener::Pause());
    EXPECT_TRUE(music.IsPlaying());
    RunSeconds(1.0);
    EXPECT_FALSE(panel.IsAlive());
    tapper.reset();
    Halvoric::Input::Engine::Extension::TouchInputSource::ResetStatics();
    const auto mix = Finish();
    ASSERT_NE(mix, nullptr);
    const std::vector<double> onsets = ::Testing::MixOnsets(*mix);
    ASSERT_EQ(onsets.size(), 2u);
    EXPECT_NEAR(onsets[1], closed + 0.5, kStep + 1.5 * kFrame);
}

}  // namespace
}  // namespace Lumivane::GlobalManager

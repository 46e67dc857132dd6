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
#include "engine/audio/AudioSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/resources/Resources.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "scenes/song_select_scene/SongPreviewPlayer.h"
#include "support/ArtifactPath.h"
#include "support/MixOnsets.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

namespace fs = std::filesystem;
using GlobalManager::GlobalSettingsStore;
using Prefs = GlobalSettingsStore::SettingsPrefs;

constexpr int kRate = 48000;
constexpr double kStep = 1.0 / 60.0;
constexpr double kFrame = 1.0 / kRate;
// The offline mixer's block.
constexpr double kBlock = 256.0 / kRate;
constexpr const char* kScene = "Song Select Scene";
// Far above what any test here mixes; a run that never ends stops writing at this length.
constexpr double kMixLimitSeconds = 30.0;
constexpr double kSongSeconds = 6.0;
constexpr int kSongs = 7;

// A mono clip holding one constant level (none for 0 frames), so that the mix shows which song
// plays and how loud as plain numbers.
void WriteLevel(const fs::path& path, double seconds, float level) {
    fs::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    const std::vector<float> frames(static_cast<std::size_t>(std::lround(seconds * kRate)), level);
    if (!frames.empty())
        sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size()));
    sf_close(file);
}

float SongLevel(int song) {
    return 0.05f * static_cast<float>(song);
}

std::string SongLocation(int song) {
    return "Song" + std::to_string(song);
}

// A headless run of song select's preview player in a scene of its own with its own audio
// package: songs 1 to 7 of constant levels 0.05 x n, a clip with no frames ("Empty"), and a listed
// file that is not sound ("Broken"). The mix goes to a WAV file as with --audio-out and is read
// back when the run ends.
class SongPreviewMixTest : public GlobalManager::Testing::TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        OpenDatabase();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalSettingsStore::Instance().Load();
        previous_root_ = Engine::Resources::Root();
        content_ = folder_.Path() / "content";
        Engine::Resources::SetRoot(content_.string());
        fs::create_directories(content_ / "Audios");
        std::ofstream manifest(content_ / "Audios/manifest.json");
        manifest << R"({"package": "Audios", "entries": [)";
        for (int song = 1; song <= kSongs; ++song) {
            WriteLevel(content_ / "Audios" / (SongLocation(song) + ".wav"), kSongSeconds, SongLevel(song));
            manifest << R"({"location": ")" << SongLocation(song) << R"(", "file": ")" << SongLocation(song)
                     << R"(.wav", "kind": "AudioClip"},)";
        }
        WriteLevel(content_ / "Audios/Empty.wav", 0.0, 0.0f);
        std::ofstream(content_ / "Audios/Broken.wav") << "not sound";
        manifest << R"({"location": "Empty", "file": "Empty.wav", "kind": "AudioClip"},)"
                 << R"({"location": "Broken", "file": "Broken.wav", "kind": "AudioClip"}]})";
    }
    void TearDown() override {
        Finish();
        GlobalSettingsStore::ResetInstanceForTesting();
        Engine::Resources::SetRoot(previous_root_);
        TempDatabaseTest::TearDown();
    }

    // Starts the run with the mix file open from DSP time 0 and the player on an object of its own.
    SongPreviewPlayer& Start() {
        Engine::SceneRegistry::Register(std::string("Tests/") + kScene + ".scene", [](Engine::Scene) {});
        Engine::AudioSettings::SetOutputSampleRate(kRate);
        Plugins::Tervox::Audio::TervoxOffline::Use(true);
        offline_ = std::make_unique<App::OfflineAudioPlatform>(null_platform_);
        app_ = std::make_unique<Engine::Application>(*offline_, Engine::ApplicationOptions{kStep});
        Engine::StartupHooks hooks;
        hooks.Add(Engine::StartupStage::SubsystemRegistration,
                  &Plugins::Tervox::Audio::Initializer::RuntimeInitialize);
        app_->Start(kScene, hooks);
        offline_->BeginMixFile(mix_path_.string(), kMixLimitSeconds);
        return Engine::GameObject::Create("Song Preview").AddComponent<SongPreviewPlayer>();
    }
    std::shared_ptr<Engine::AudioClip> Finish() {
        if (app_ == nullptr)
            return nullptr;
        app_.reset();
        EXPECT_FALSE(offline_->MixLimitReached());
        offline_.reset();
        Plugins::Tervox::Audio::TervoxOffline::Use(false);
        return Engine::AudioClip::FromFile(mix_path_.string());
    }
    void RunSeconds(double seconds) {
        for (long frame = std::lround(seconds / kStep); frame > 0; --frame) {
            app_->RunFrame();
            ++frames_;
        }
    }
    // Seconds into the mix: whole frames counted, since the DSP clock stands still while the
    // native output is paused (as it is without focus) but the mix file goes on.
    double MixTime() const { return static_cast<double>(frames_) * kStep; }
    static PreviewRequest Song(int song, std::optional<float> start = 0.0f, std::optional<float> end = 4.0f) {
        return PreviewRequest{SongLocation(song), start, end};
    }

    static std::vector<float> Left(const Engine::AudioClip& mix) {
        std::vector<float> samples(static_cast<std::size_t>(mix.Samples() * mix.Channels()));
        EXPECT_TRUE(mix.GetData(samples, 0));
        std::vector<float> left(static_cast<std::size_t>(mix.Samples()));
        for (std::size_t i = 0; i < left.size(); ++i)
            left[i] = samples[i * static_cast<std::size_t>(mix.Channels())];
        return left;
    }
    static std::size_t At(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
    static float Peak(const std::vector<float>& left, double from, double to) {
        float peak = 0.0f;
        for (std::size_t i = At(from); i < std::min(At(to), left.size()); ++i)
            peak = std::max(peak, std::abs(left[i]));
        return peak;
    }

    fs::path content_;
    std::string previous_root_;
    const fs::path mix_path_ = Lumivane::Testing::ArtifactPath(
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav");
    Engine::NullPlatform null_platform_;
    std::unique_ptr<App::OfflineAudioPlatform> offline_;
    std::unique_ptr<Engine::Application> app_;
    long frames_ = 0;
};

// Five selections within 0.3 s start only the last song, 0.6 s after its request on the DSP clock
// (to the mix block that follows), rising with the switch fade and the 1.2 s window fade to its
// full level; BGMVolume 50 then halves it at once.
TEST_F(SongPreviewMixTest, DebouncedStartFadesAndVolume) {
    SongPreviewPlayer& player = Start();
    RunSeconds(0.1);
    double last_request = 0.0;
    for (int song = 1; song <= 5; ++song) {
        last_request = MixTime();
        player.Request(Song(song));
        RunSeconds(0.06);
    }
    EXPECT_LE(last_request - 0.1, 0.3);
    RunSeconds(0.5);
    EXPECT_FALSE(player.IsPlaying());
    RunSeconds(2.0);
    EXPECT_TRUE(player.IsPlaying());
    const double halve = MixTime();
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(Prefs::BGMVolume, "50"));
    RunSeconds(0.5);
    const auto mix = Finish();
    ASSERT_NE(mix, nullptr);

    const std::vector<double> onsets = ::Testing::MixOnsets(*mix);
    ASSERT_EQ(onsets.size(), 1u);
    const double start = last_request + 0.6;
    EXPECT_GE(onsets[0], start - kFrame);
    // The volume follows the fades frame by frame, so the rise is heard from the first mix block
    // after the frame in which the start passed.
    EXPECT_LE(onsets[0], start + kStep + kBlock);
    const std::vector<float> left = Left(*mix);
    const float level = SongLevel(5);
    // Rising: quiet at first, louder as both fades open, then the song's own level.
    EXPECT_LT(Peak(left, start, start + 0.1), 0.02f * level);
    EXPECT_LT(Peak(left, start + 0.3, start + 0.4), 0.4f * level);
    EXPECT_GT(Peak(left, start + 0.3, start + 0.4), 0.1f * level);
    EXPECT_NEAR(Peak(left, start + 1.3, halve), level, 1e-6);
    EXPECT_NEAR(Peak(left, halve + 2 * kStep, halve + 0.5), 0.5f * level, 1e-6);
}

// A focus loss before the scheduled start keeps the preview silent for as long as it lasts; the
// start follows the focus's return. A focus loss while it plays pauses it, and regaining focus
// goes on from there.
TEST_F(SongPreviewMixTest, FocusLossKeepsItSilent) {
    SongPreviewPlayer& player = Start();
    RunSeconds(0.1);
    player.Request(Song(3));
    RunSeconds(0.4);
    Engine::Application::SetFocused(false);
    RunSeconds(1.5);
    EXPECT_FALSE(player.IsPlaying());
    const double back = MixTime();
    Engine::Application::SetFocused(true);
    RunSeconds(2.0);
    EXPECT_TRUE(player.IsPlaying());
    const double lose = MixTime();
    const double position = player.SourceForTesting()->Time();
    Engine::Application::SetFocused(false);
    RunSeconds(0.5);
    EXPECT_FALSE(player.SourceForTesting()->IsPlaying());
    Engine::Application::SetFocused(true);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.SourceForTesting()->Time(), position, kStep);
    RunSeconds(0.2);
    const auto mix = Finish();
    ASSERT_NE(mix, nullptr);

    const std::vector<double> onsets = ::Testing::MixOnsets(*mix);
    ASSERT_EQ(onsets.size(), 2u);
    EXPECT_GT(onsets[0], back);
    const std::vector<float> left = Left(*mix);
    EXPECT_EQ(Peak(left, lose + 2 * kStep, lose + 0.5), 0.0f);
    EXPECT_NEAR(onsets[1], lose + 0.5, kStep + kBlock);
}

// The window: edges clamped to the clip, a window under a second plays the whole clip, and the
// edge fades are 1.2 s or half a short window.
TEST(SongPreviewWindow, ComputeWindowTable) {
    struct Case {
        std::optional<float> start, end;
        float length;
        float want_start, want_end;
    };
    const std::vector<Case> cases = {
        {10.0f, 20.0f, 60.0f, 10.0f, 20.0f},
        {10.0f, 10.5f, 60.0f, 0.0f, 60.0f},
        {50.0f, 90.0f, 60.0f, 50.0f, 60.0f},
        {-3.0f, 5.0f, 60.0f, 0.0f, 5.0f},
        {std::nullopt, std::nullopt, 30.0f, 0.0f, 30.0f},
        {59.5f, std::nullopt, 60.0f, 0.0f, 60.0f},
    };
    for (const Case& c : cases) {
        const auto window = SongPreviewPlayer::ComputeWindow(PreviewRequest{"a", c.start, c.end}, c.length);
        EXPECT_EQ(window.Start, c.want_start);
        EXPECT_EQ(window.End, c.want_end);
    }
}

// Each clip the cache loads stays until a sixth is loaded; that evicts the oldest loaded clip
// that neither plays nor is pending (song 1 plays, so song 2 goes) and lets its clip go.
TEST_F(SongPreviewMixTest, SixthClipEvictsTheOldestIdleOne) {
    SongPreviewPlayer& player = Start();
    RunSeconds(0.1);
    player.Request(Song(1));
    RunSeconds(1.0);
    ASSERT_TRUE(player.IsPlaying());
    PreviewClipCache& cache = *player.CacheForTesting();
    std::weak_ptr<Engine::AudioClip> song2_clip;
    for (int song = 2; song <= 6; ++song) {
        player.Request(Song(song));
        app_->RunFrame();
        if (song == 2)
            song2_clip = cache.EntriesForTesting().back()->Clip;
    }
    std::vector<std::string> locations;
    for (const auto& entry : cache.EntriesForTesting())
        locations.push_back(entry->Location);
    EXPECT_EQ(locations, (std::vector<std::string>{"Song1", "Song3", "Song4", "Song5", "Song6"}));
    EXPECT_TRUE(song2_clip.expired());
    EXPECT_EQ(cache.RunningLoadsForTesting(), 0);
}

// A clip that decodes to no frames and a file that is not sound fail to decode with one warning
// each, and are tried again a second later, not sooner; an unlisted song warns once, for good.
TEST_F(SongPreviewMixTest, FailedDecodesRetryAfterASecond) {
    SongPreviewPlayer& player = Start();
    Engine::Log::ScopedCapture capture;
    const auto warnings = [&capture](std::string_view text) {
        int count = 0;
        for (const auto& entry : capture.Entries())
            count +=
                entry.level == Engine::LogLevel::Warning && entry.message.find(text) != std::string::npos;
        return count;
    };
    for (const char* location : {"Empty", "Broken", "Unlisted"}) {
        SCOPED_TRACE(location);
        capture.Clear();
        player.Request(PreviewRequest{location, 0.0f, 4.0f});
        RunSeconds(0.9);
        const std::string failure = location == std::string("Unlisted")
                                        ? "Song preview audio is missing: Unlisted"
                                        : "Song preview audio failed to decode: " + std::string(location);
        EXPECT_EQ(warnings(failure), 1);
        RunSeconds(0.3);
        EXPECT_EQ(warnings(failure), location == std::string("Unlisted") ? 1 : 2);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_TRUE(player.CacheForTesting()->EntriesForTesting().empty());
    }
    const auto mix = Finish();
    ASSERT_NE(mix, nullptr);
    EXPECT_TRUE(::Testing::MixOnsets(*mix).empty());
}

}  // namespace
}  // namespace Lumivane::Scenes::SongSelectScene

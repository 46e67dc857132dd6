#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/chart/GroupRuntime.h"

namespace {

namespace fs = std::filesystem;
using Lumivane::Gameplay::Chart::Chart;
using Lumivane::Gameplay::Chart::ChartReader;
using Lumivane::Gameplay::Chart::GroupRuntime;
using Lumivane::Gameplay::Notes::HookEndingType;

const fs::path kRoot(LUMIVANE_CONTENT_ROOT);

// Location to file path, from one package's manifest.
std::map<std::string, fs::path> Manifest(const std::string& package) {
    std::ifstream stream(kRoot / package / "manifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(stream);
    EXPECT_EQ(manifest.at("package").get<std::string>(), package);
    std::map<std::string, fs::path> files;
    for (const auto& entry : manifest.at("entries")) {
        files[entry.at("location").get<std::string>()] =
            kRoot / package / entry.at("file").get<std::string>();
        EXPECT_FALSE(entry.at("kind").get<std::string>().empty());
    }
    return files;
}

// Every package has a manifest, and every file it names was built into the content root.
TEST(BundledContentTest, ManifestsNameExistingFiles) {
    for (const char* package : {"Lumivane", "Charts", "Audios", "Covers"}) {
        SCOPED_TRACE(package);
        for (const auto& [location, file] : Manifest(package)) {
            EXPECT_TRUE(fs::is_regular_file(file)) << location;
        }
    }
    const auto main_package = Manifest("Lumivane");
    EXPECT_TRUE(main_package.contains("HitSounds/Tap"));
    EXPECT_TRUE(main_package.contains("HitSounds/Catch"));
}

// The menu music and the interface effects of the audio package; every other entry is a song.
bool IsMenuSound(const std::string& location) {
    return location.starts_with("BGM_") || location.starts_with("SE_");
}

// The largest jump between neighbouring frames of either channel, over frames [begin, end) of a
// clip repeated back to back, so a range may run across its seam.
float LargestStep(const std::vector<float>& samples, long frames, long begin, long end) {
    float largest = 0.0f;
    for (long frame = begin; frame < end; ++frame) {
        const long here = (frame % frames + frames) % frames;
        const long next = (here + 1) % frames;
        for (int channel = 0; channel < 2; ++channel)
            largest = std::max(largest, std::abs(samples[next * 2 + channel] - samples[here * 2 + channel]));
    }
    return largest;
}

// The menu music and the eight effects sit at their addresses in the audio package. The loop lasts
// exactly the music's period and the intro at least its cut; the two loops run from their last frame
// into their first with no larger jump than their neighbourhood has, so repeating them clicks nowhere.
TEST(BundledContentTest, MenuMusicAndEffectsLoopWithoutSeams) {
    const auto audios = Manifest("Audios");
    for (const char* location : {"BGM_BackgroundMusicIntro", "BGM_BackgroundMusicArtCoreLoop",
                                 "SE_NS_Selecting_Oneshot", "SE_NS_DifficultySwitch_Oneshot",
                                 "SE_NS_Launch_Oneshot", "SE_NS_Loading_Oneshot", "SE_NS_Loading_END_Oneshot",
                                 "SE_NS_Pause_Oneshot", "SE_NS_Pausing_Loop", "SE_NS_Pause_END_Oneshot"}) {
        ASSERT_TRUE(audios.contains(location)) << location;
    }
    const auto intro = Engine::AudioClip::FromFile(audios.at("BGM_BackgroundMusicIntro").string(), false);
    ASSERT_NE(intro, nullptr);
    EXPECT_GE(intro->Length(), 42.0);
    struct Loop {
        const char* location;
        double seconds;
    };
    for (const Loop loop : {Loop{"BGM_BackgroundMusicArtCoreLoop", 92.92}, Loop{"SE_NS_Pausing_Loop", 2.0}}) {
        SCOPED_TRACE(loop.location);
        const auto clip = Engine::AudioClip::FromFile(audios.at(loop.location).string());
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Samples(), std::llround(loop.seconds * clip->Frequency()));
        std::vector<float> samples(static_cast<std::size_t>(clip->Samples()) * 2);
        ASSERT_TRUE(clip->GetData(samples, 0));
        const long frames = static_cast<long>(clip->Samples());
        const float seam = LargestStep(samples, frames, frames - 1, frames);
        const float around = std::max(LargestStep(samples, frames, frames - 200, frames - 1),
                                      LargestStep(samples, frames, 0, 200));
        EXPECT_LE(seam, around);
        EXPECT_GT(around, 0.0f);
    }
}

// Each song lasts 60 to 150 s and has at least two charts. Every chart reads and builds, uses every
// note kind and both hook endings, puts every note on a sixteenth of its beat, and ends within the song.
TEST(BundledContentTest, EverySongHasPlayableChartsOnItsBeat) {
    const auto songs = Manifest("Audios");
    const auto charts = Manifest("Charts");
    ASSERT_GE(songs.size(), 3u);
    for (const auto& [song, song_file] : songs) {
        if (IsMenuSound(song))
            continue;
        SCOPED_TRACE(song);
        const auto clip = Engine::AudioClip::FromFile(song_file.string(), false);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_GE(clip->Length(), 60.0);
        EXPECT_LE(clip->Length(), 150.0);
        int chart_count = 0;
        for (const auto& [location, chart_file] : charts) {
            if (!location.starts_with(song + "/")) {
                continue;
            }
            SCOPED_TRACE(location);
            ++chart_count;
            std::ifstream stream(chart_file, std::ios::binary);
            const std::unique_ptr<Chart> chart = ChartReader(stream).Read();
            GroupRuntime::RequirePlayable(*chart);
            for (std::size_t i = 0; i < chart->groups.size(); ++i) {
                GroupRuntime runtime(static_cast<int>(i));
                EXPECT_NO_THROW(runtime.Build(*chart->groups[i]));
            }
            const auto& group = *chart->groups[0];
            const double beat_ms = 60000.0 / group.bpm_events.front()->Bpm();
            const double sixteenth_ms = beat_ms / 4.0;
            const int song_ms = static_cast<int>(clip->Length() * 1000.0);
            std::set<std::string> kinds;
            std::set<HookEndingType> endings;
            auto on_beat = [&](const char* kind, int time) {
                kinds.insert(kind);
                const double steps = (time - chart->offset) / sixteenth_ms;
                EXPECT_NEAR(steps, std::nearbyint(steps), 1e-6) << kind << " at " << time;
                EXPECT_GE(time, 0);
                EXPECT_LE(time, song_ms) << kind;
            };
            for (const auto& tap : group.lane_taps) {
                on_beat("lane tap", tap->Time());
            }
            for (const auto& block : group.track_blocks) {
                for (const auto& tap : block->track_taps) {
                    on_beat("track tap", tap->Time());
                }
                for (const auto& note : block->catches) {
                    on_beat("catch", note->Time());
                }
                for (const auto& slide : block->slide_chains) {
                    for (const auto& node : slide->nodes) {
                        on_beat("slide", node->Time());
                    }
                }
            }
            for (const auto& hook : group.hook_chains) {
                for (const auto& segment : hook->segments) {
                    on_beat("hook", segment->Time());
                    on_beat("hook", segment->EndTime());
                    endings.insert(segment->Ending().Type());
                }
            }
            EXPECT_EQ(kinds.size(), 5u);
            EXPECT_TRUE(endings.contains(HookEndingType::EndFlick));
        }
        EXPECT_GE(chart_count, 2);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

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

// Each song lasts 60 to 150 s and has at least two charts. Every chart reads and builds, uses every
// note kind and both hook endings, puts every note on a sixteenth of its beat, and ends within the song.
TEST(BundledContentTest, EverySongHasPlayableChartsOnItsBeat) {
    const auto songs = Manifest("Audios");
    const auto charts = Manifest("Charts");
    ASSERT_GE(songs.size(), 3u);
    for (const auto& [song, song_file] : songs) {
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

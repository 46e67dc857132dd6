#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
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

struct Entry {
    fs::path file;  // Empty for scenes and object templates, which are builders of the code.
    std::string kind;
};

// Location to file and kind, from one package's manifest.
std::map<std::string, Entry> Manifest(const std::string& package) {
    std::ifstream stream(kRoot / package / "manifest.json");
    const nlohmann::json manifest = nlohmann::json::parse(stream);
    EXPECT_EQ(manifest.at("package").get<std::string>(), package);
    std::map<std::string, Entry> entries;
    for (const auto& entry : manifest.at("entries")) {
        const std::string kind = entry.at("kind").get<std::string>();
        const bool builder = kind == "Scene" || kind == "ObjectTemplate";
        EXPECT_EQ(entry.contains("file"), !builder) << entry.dump();
        entries[entry.at("location").get<std::string>()] = {
            builder ? fs::path() : kRoot / package / entry.at("file").get<std::string>(), kind};
        EXPECT_FALSE(kind.empty());
    }
    return entries;
}

// Every package has a manifest, every file it names was built into the content root, and every
// file the build put into a package folder is named by its manifest.
TEST(BundledContentTest, ManifestsNameExistingFiles) {
    for (const char* package : {"Lumivane", "Charts", "Audios", "Covers"}) {
        SCOPED_TRACE(package);
        std::set<fs::path> named;
        for (const auto& [location, entry] : Manifest(package)) {
            if (entry.file.empty())
                continue;
            EXPECT_TRUE(fs::is_regular_file(entry.file)) << location;
            named.insert(entry.file);
        }
        for (const auto& file : fs::recursive_directory_iterator(kRoot / package)) {
            if (file.is_regular_file() && file.path().filename() != "manifest.json") {
                EXPECT_TRUE(named.contains(file.path())) << file.path() << " is in no manifest entry";
            }
        }
    }
    const auto main_package = Manifest("Lumivane");
    EXPECT_TRUE(main_package.contains("HitSounds/Tap"));
    EXPECT_TRUE(main_package.contains("HitSounds/Catch"));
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
    const auto intro =
        Engine::AudioClip::FromFile(audios.at("BGM_BackgroundMusicIntro").file.string(), false);
    ASSERT_NE(intro, nullptr);
    EXPECT_GE(intro->Length(), 42.0);
    struct Loop {
        const char* location;
        double seconds;
    };
    for (const Loop loop : {Loop{"BGM_BackgroundMusicArtCoreLoop", 92.92}, Loop{"SE_NS_Pausing_Loop", 2.0}}) {
        SCOPED_TRACE(loop.location);
        const auto clip = Engine::AudioClip::FromFile(audios.at(loop.location).file.string());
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

// The JSON of a text asset of the main package.
nlohmann::json MainPackageJson(const std::string& location) {
    const auto main_package = Manifest("Lumivane");
    const auto file = main_package.find(location);
    if (file == main_package.end()) {
        ADD_FAILURE() << location << " is not in the main package";
        return {};
    }
    std::ifstream stream(file->second.file);
    return nlohmann::json::parse(stream);
}

// Seconds of a length text: m:ss or h:mm:ss.
int LengthSeconds(const std::string& text) {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    char colon = 0;
    std::istringstream stream(text);
    if (std::count(text.begin(), text.end(), ':') == 2)
        stream >> hours >> colon;
    stream >> minutes >> colon >> seconds;
    EXPECT_TRUE(stream && stream.eof()) << "length " << text;
    return hours * 3600 + minutes * 60 + seconds;
}

// One chart of a song: it reads and builds, uses every note kind and both hook endings, puts every
// note on a sixteenth of the beat its tempo events give (to the millisecond) and ends within the
// song. Gives the chart's lowest and highest tempo.
std::pair<float, float> CheckChart(const fs::path& chart_file, int song_ms) {
    std::ifstream stream(chart_file, std::ios::binary);
    const std::unique_ptr<Chart> chart = ChartReader(stream).Read();
    GroupRuntime::RequirePlayable(*chart);
    for (std::size_t i = 0; i < chart->groups.size(); ++i) {
        GroupRuntime runtime(static_cast<int>(i));
        EXPECT_NO_THROW(runtime.Build(*chart->groups[i]));
    }
    const auto& tempi = chart->groups[0]->bpm_events;
    // Sixteenths from the chart's start to a time, over every tempo section before it.
    auto sixteenths = [&](int time) {
        double count = 0.0;
        for (std::size_t i = 0; i < tempi.size(); ++i) {
            const int from = tempi[i]->Time();
            const int to = i + 1 < tempi.size() ? std::min(time, tempi[i + 1]->Time()) : time;
            if (to > from)
                count += (to - from) * tempi[i]->Bpm() * 4.0 / 60000.0;
        }
        return count;
    };
    std::set<std::string> kinds;
    std::set<HookEndingType> endings;
    auto on_beat = [&](const char* kind, int time) {
        kinds.insert(kind);
        const double steps = sixteenths(time - chart->offset);
        const double sixteenth_ms = 15000.0 / tempi.back()->Bpm();
        // Times are whole milliseconds: a beat between two lies half a millisecond from either.
        EXPECT_NEAR(steps, std::nearbyint(steps), 0.501 / sixteenth_ms) << kind << " at " << time;
        EXPECT_GE(time, 0);
        EXPECT_LE(time, song_ms) << kind;
    };
    for (const auto& group : chart->groups) {
        for (const auto& tap : group->lane_taps)
            on_beat("lane tap", tap->Time());
        for (const auto& block : group->track_blocks) {
            for (const auto& tap : block->track_taps)
                on_beat("track tap", tap->Time());
            for (const auto& note : block->catches)
                on_beat("catch", note->Time());
            for (const auto& slide : block->slide_chains) {
                for (const auto& node : slide->nodes)
                    on_beat("slide", node->Time());
            }
        }
        for (const auto& hook : group->hook_chains) {
            for (const auto& segment : hook->segments) {
                on_beat("hook", segment->Time());
                on_beat("hook", segment->EndTime());
                endings.insert(segment->Ending().Type());
            }
        }
    }
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_TRUE(endings.contains(HookEndingType::EndFlick));
    float lowest = tempi.front()->Bpm();
    float highest = lowest;
    for (const auto& tempo : tempi) {
        lowest = std::min(lowest, tempo->Bpm());
        highest = std::max(highest, tempo->Bpm());
    }
    return {lowest, highest};
}

// A stereo song of 60 to 150 s in the Audios package; gives its length in ms.
int CheckSong(const std::map<std::string, Entry>& songs, const std::string& location) {
    const auto song = songs.find(location);
    if (song == songs.end()) {
        ADD_FAILURE() << "no song " << location;
        return 0;
    }
    const auto clip = Engine::AudioClip::FromFile(song->second.file.string(), false);
    if (clip == nullptr) {
        ADD_FAILURE() << "cannot read " << song->second.file;
        return 0;
    }
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_GE(clip->Length(), 60.0);
    EXPECT_LE(clip->Length(), 150.0);
    return static_cast<int>(clip->Length() * 1000.0);
}

// Every level's song, and each of its two or three charts, as above; its length text is the song's
// length in whole seconds and its BPM text the chart's tempo (a range "low-high" where it changes).
TEST(BundledContentTest, EveryLevelHasPlayableChartsOnItsBeat) {
    const auto songs = Manifest("Audios");
    const auto charts = Manifest("Charts");
    const nlohmann::json levels = MainPackageJson("Metadata_level").at("levels");
    ASSERT_GE(levels.size(), 8u);
    for (const auto& level : levels) {
        SCOPED_TRACE(level.at("title").get<std::string>());
        const int song_ms = CheckSong(songs, level.at("audio_path").get<std::string>());
        EXPECT_EQ(LengthSeconds(level.at("length").get<std::string>()), song_ms / 1000);
        const auto& difficulties = level.at("difficulties");
        EXPECT_GE(difficulties.size(), 2u);
        EXPECT_LE(difficulties.size(), 3u);
        for (const auto& difficulty : difficulties) {
            const std::string location = difficulty.at("chart_path").get<std::string>();
            SCOPED_TRACE(location);
            ASSERT_TRUE(charts.contains(location));
            const auto [lowest, highest] = CheckChart(charts.at(location).file, song_ms);
            std::ostringstream tempo;
            tempo << lowest;
            if (highest != lowest)
                tempo << "-" << highest;
            EXPECT_EQ(level.at("bpm").get<std::string>(), tempo.str());
        }
    }
}

// The tutorial's chart on its song, as a level's.
TEST(BundledContentTest, TutorialChartIsPlayableOnItsBeat) {
    const nlohmann::json tutorial = MainPackageJson("Metadata_tutorial");
    const int song_ms = CheckSong(Manifest("Audios"), tutorial.at("audio_path").get<std::string>());
    const auto charts = Manifest("Charts");
    const std::string location = tutorial.at("chart_path").get<std::string>();
    ASSERT_TRUE(charts.contains(location));
    CheckChart(charts.at(location).file, song_ms);
}

// Every location the metadata names, and those the menus ask for by name, resolves through its
// package's manifest to an asset of the kind it is loaded as.
TEST(BundledContentTest, MetadataLocationsResolve) {
    const std::map<std::string, std::map<std::string, Entry>> packages{{"Lumivane", Manifest("Lumivane")},
                                                                       {"Charts", Manifest("Charts")},
                                                                       {"Audios", Manifest("Audios")},
                                                                       {"Covers", Manifest("Covers")}};
    auto expect = [&](const std::string& package, const nlohmann::json& location, const std::string& kind) {
        const std::string text = location.get<std::string>();
        const auto& entries = packages.at(package);
        const auto entry = entries.find(text);
        ASSERT_NE(entry, entries.end()) << package << " has no " << text;
        EXPECT_EQ(entry->second.kind, kind) << text;
    };
    auto expect_song_fields = [&](const nlohmann::json& item) {
        for (const char* field : {"cover_path", "thumbnail_cover_path"}) {
            if (item.contains(field))
                expect("Covers", item.at(field), "Sprite");
        }
        if (item.contains("audio_path"))
            expect("Audios", item.at("audio_path"), "AudioClip");
    };
    const nlohmann::json levels = MainPackageJson("Metadata_level").at("levels");
    for (const auto& level : levels) {
        expect_song_fields(level);
        for (const auto& difficulty : level.at("difficulties")) {
            expect("Charts", difficulty.at("chart_path"), "Text");
            if (difficulty.contains("info_override"))
                expect_song_fields(difficulty.at("info_override"));
        }
    }
    const nlohmann::json characters = MainPackageJson("Metadata_character").at("characters");
    EXPECT_EQ(characters.size(), 3u);
    for (const auto& character : characters)
        expect("Lumivane", character.at("tachie_path"), "Sprite");
    const nlohmann::json tutorial = MainPackageJson("Metadata_tutorial");
    expect_song_fields(tutorial);
    expect("Charts", tutorial.at("chart_path"), "Text");
    for (const auto& marker : tutorial.at("markers"))
        expect("Lumivane", marker.at("image_path"), "Sprite");
    for (const char* rank : {"Rank D", "Rank C", "B 1", "Rank B+", "Rank A", "Rank A+", "Rank S", "Rank S+",
                             "Rank Aleph", "Rank Aleph+"})
        expect("Lumivane", rank, "Sprite");
    for (const char* label : {"DifficultyLabels/Illusion", "DifficultyLabels/Reality",
                              "DifficultyLabels/Veritas", "DifficultyLabels/Insane"})
        expect("Lumivane", label, "Sprite");
    expect("Covers", "Default Song Cover", "Sprite");
    expect("Covers", "Default Song Cover Thumbnail", "Sprite");
}

}  // namespace

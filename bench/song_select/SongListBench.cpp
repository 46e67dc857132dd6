// What a rebuild of song select's list costs: 1,000 generated songs with two charts each (one with
// an override), a third of them with a best record, rebuilt for one difficulty with a search and a
// sort, as every change of difficulty, key, direction or search text does.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "global/database/GlobalDatabase.h"
#include "global/records/GlobalSongRecords.h"
#include "scenes/song_select_scene/ScrollMetadataManager.h"

namespace {

using namespace Lumivane::Utilities::Json::Entity::LevelMetadata;
using Lumivane::GlobalManager::GlobalDatabase;
using Lumivane::GlobalManager::GlobalSongRecords;
using Lumivane::Scenes::SongSelectScene::ScrollMetadataManager;
using Lumivane::Scenes::SongSelectScene::SongSortKey;

constexpr int kSongs = 1000;

// A data folder of its own under the temporary folder with the records saved, removed afterwards.
class BenchRecords {
  public:
    BenchRecords() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        Engine::Log::SetQuiet(true);
        GlobalDatabase::Configure(path_, "bench-device");
        GlobalDatabase& database = GlobalDatabase::Instance();
        database.Open();
        for (int id = 0; id < kSongs; id += 3)
            database.SavePlay(id, 2, 500000 + id * 400, 0.9f, 10.0f, 1);
        GlobalSongRecords::Instance().Load();
    }
    ~BenchRecords() {
        GlobalSongRecords::ResetInstanceForTesting();
        GlobalDatabase::ResetInstanceForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::filesystem::path path_;
};

MetadataRoot GeneratedCatalogue() {
    MetadataRoot root;
    root.Levels.emplace();
    for (int id = 0; id < kSongs; ++id) {
        Level level;
        level.Id = id;
        level.Title = "Generated Song " + std::to_string((id * 7919) % kSongs);
        level.Artist = "Artist " + std::to_string(id % 37);
        level.Bpm = std::to_string(90 + (id * 13) % 120);
        level.Length = std::to_string(1 + id % 4) + ":" + std::to_string(10 + id % 50);
        level.CoverPath = "Cover " + std::to_string(id);
        level.ThumbnailCoverPath = "Thumbnail " + std::to_string(id);
        level.AudioPath = "Audio " + std::to_string(id);
        level.PreviewStart = 30.0f;
        level.PreviewEnd = 45.0f;
        InfoOverride info;
        info.Artist = "Featured " + std::to_string(id % 11);
        level.Difficulties = std::vector<DifficultyItem>{
            {.LevelDifficulty = LevelDifficulty::Illusion,
             .InfoOverride = std::nullopt,
             .ChartPath = "Chart " + std::to_string(id) + " 1",
             .DisplayedDifficulty = "5",
             .ChartConstant = 5.0f + (id % 10) * 0.1f},
            {.LevelDifficulty = LevelDifficulty::Reality,
             .InfoOverride = info,
             .ChartPath = "Chart " + std::to_string(id) + " 2",
             .DisplayedDifficulty = "10",
             .ChartConstant = 10.0f + (id % 20) * 0.1f},
        };
        root.Levels->push_back(std::move(level));
    }
    return root;
}

// Range 0: the search "song 1" keeps about a tenth of the songs; range 1: no search keeps all.
void BM_RebuildSongList(benchmark::State& state) {
    const BenchRecords records;
    const MetadataRoot catalogue = GeneratedCatalogue();
    Lumivane::Utilities::Events::ObservableValue<ScrollMetadataManager::SongArray> song_array;
    ScrollMetadataManager list(song_array);
    list.SetLevelMetadata(&catalogue);
    list.SetSearch(state.range(0) == 0 ? "song 1" : "");
    list.SetSort(SongSortKey::Bpm, true);
    for (auto _ : state) {
        list.BuildList(LevelDifficulty::Reality);
        benchmark::DoNotOptimize(song_array.Value().get());
    }
    state.counters["songs"] = static_cast<double>(song_array.Value()->size());
}
BENCHMARK(BM_RebuildSongList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

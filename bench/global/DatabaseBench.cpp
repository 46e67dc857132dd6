// What the encrypted database costs the game: the key routine alone, a whole open (key routine,
// SQLCipher's own key stretching, schema check and default settings), one saved play (a durable
// transaction of two rows) and the player-rating recompute that follows each play.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "global/database/GlobalDatabase.h"
#include "global/player_rating/GlobalPlayerRating.h"

namespace {

using Lumivane::GlobalManager::GlobalDatabase;
using Lumivane::GlobalManager::GlobalPlayerRating;

// A data folder of its own under the temporary folder, removed afterwards.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        GlobalDatabase::Configure(path_, "bench-device");
        Engine::Log::SetQuiet(true);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::filesystem::path path_;
};

void BM_DerivePassphrase(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(GlobalDatabase::DerivePassphrase("bench-device"));
}
BENCHMARK(BM_DerivePassphrase)->Unit(benchmark::kMillisecond);

void BM_OpenExisting(benchmark::State& state) {
    BenchFolder folder;
    GlobalDatabase().Open();
    for (auto _ : state) {
        GlobalDatabase database;
        database.Open();
        benchmark::DoNotOptimize(database.IsOpen());
    }
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMillisecond);

void BM_SavePlay(benchmark::State& state) {
    BenchFolder folder;
    GlobalDatabase database;
    database.Open();
    std::int32_t song = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(database.SavePlay(song++ % 200, 1, 950000, 0.98f, 11.0f, 1));
}
BENCHMARK(BM_SavePlay)->Unit(benchmark::kMillisecond);

void BM_RecomputeAfter1000Plays(benchmark::State& state) {
    BenchFolder folder;
    GlobalDatabase::ResetInstanceForTesting();
    GlobalDatabase& database = GlobalDatabase::Instance();
    database.Open();
    for (std::int32_t i = 0; i < 1000; ++i)
        database.SavePlay(i % 300, 1 + i % 4, 900000 + i * 97, 0.97f, 9.0f + static_cast<float>(i % 7), 1);
    for (auto _ : state)
        GlobalPlayerRating::Recompute();
    GlobalDatabase::ResetInstanceForTesting();
}
BENCHMARK(BM_RecomputeAfter1000Plays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

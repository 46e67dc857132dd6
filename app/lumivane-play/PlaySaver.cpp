/*
 * Stores one finished play and adds what came of it to the caller's JSON. Save configures and
 * opens the database, loads settings and records, saves the play, recomputes the rating and only
 * then touches result, so a throw in any of those steps leaves result as it was.
 */
#include "app/lumivane-play/PlaySaver.h"

#include <filesystem>

#include "global/database/GlobalDatabase.h"
#include "global/player_rating/GlobalPlayerRating.h"
#include "global/rating/ScoreRanks.h"
#include "global/records/GlobalSongRecords.h"
#include "global/settings/GlobalSettingsStore.h"

namespace Lumivane::App {
namespace {

using namespace GlobalManager;

// Indexed by the value that ScoreRanks::FromScore returns, so the names must stay in that enum's
// order.
constexpr const char* kRankNames[] = {"None",  "D", "C",     "B",     "BPlus",    "A",
                                      "APlus", "S", "SPlus", "Aleph", "AlephPlus"};

// Closes the database when the save ends, also when it fails.
struct DatabaseSession {
    DatabaseSession() { GlobalDatabase::Instance().Open(); }
    ~DatabaseSession() { GlobalDatabase::Instance().Dispose(); }
    DatabaseSession(const DatabaseSession&) = delete;
    DatabaseSession& operator=(const DatabaseSession&) = delete;
};

}  // namespace

void PlaySaver::Save(const Options& options,
                     std::int32_t score,
                     float accuracy,
                     std::int32_t clear_status,
                     nlohmann::ordered_json& result) {
    GlobalDatabase::Configure(
        options.data_dir ? std::optional<std::filesystem::path>(*options.data_dir) : std::nullopt,
        options.device_id);
    // Opened only after Configure has been given the folder and device, and closed when Save
    // returns, after FullPath has been read.
    DatabaseSession session;
    GlobalSettingsStore::Instance().Load();
    GlobalSongRecords& records = GlobalSongRecords::Instance();
    records.Load();

    const auto difficulty_id = static_cast<std::int32_t>(options.difficulty);
    // Stays JSON null when SavePlay returns false, so the "saved" key is present either way.
    nlohmann::ordered_json saved = nullptr;
    if (records.SavePlay(options.song_id, difficulty_id, score, accuracy, options.chart_constant,
                         clear_status)) {
        const auto best = records.Find(options.song_id, difficulty_id);
        saved = {{"songId", best->SongId},
                 {"difficultyId", best->DifficultyId},
                 {"bestScore", best->BestScore},
                 {"bestAccuracy", best->BestAccuracy},
                 {"bestRating", best->BestRating},
                 {"lastPlayedTime", best->LastPlayedTime},
                 {"bestClearStatus", best->BestClearStatus}};
    }
    GlobalPlayerRating::Recompute();

    result["saved"] = std::move(saved);
    // The rating and its change are read after Recompute so that they take this play into account.
    result["rating"] = GlobalPlayerRating::Rating();
    result["ratingDelta"] = GlobalPlayerRating::LastDelta();
    result["rank"] = kRankNames[static_cast<int>(ScoreRanks::FromScore(score))];
    result["databasePath"] = GlobalDatabase::Instance().FullPath().string();
}

}  // namespace Lumivane::App

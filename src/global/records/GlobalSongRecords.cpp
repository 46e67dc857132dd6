/*
 * Holds records in a map keyed by song id and difficulty id. Load refills it whole, Find copies
 * one entry out, and SavePlay goes to the database first and touches the map only when a record
 * comes back.
 */
#include "global/records/GlobalSongRecords.h"

#include "global/database/GlobalDatabase.h"

namespace Lumivane::GlobalManager {

void GlobalSongRecords::Load() {
    // Fetched before the clear, so a query that throws leaves the old cache and flag as they were.
    std::vector<SongRecordModel> records = GlobalDatabase::Instance().AllBestRecords();
    cache_.clear();
    for (SongRecordModel& record : records)
        cache_.insert_or_assign({record.SongId, record.DifficultyId}, std::move(record));
    is_loaded_ = true;
}

std::optional<GlobalSongRecords::SongRecordModel> GlobalSongRecords::Find(std::int32_t song_id,
                                                                          std::int32_t difficulty_id) const {
    const auto found = cache_.find({song_id, difficulty_id});
    if (found == cache_.end())
        return std::nullopt;
    return found->second;
}

bool GlobalSongRecords::SavePlay(std::int32_t song_id,
                                 std::int32_t difficulty_id,
                                 std::int32_t score,
                                 float accuracy,
                                 float chart_constant,
                                 std::int32_t clear_status) {
    std::optional<SongRecordModel> record = GlobalDatabase::Instance().SavePlay(
        song_id, difficulty_id, score, accuracy, chart_constant, clear_status);
    if (!record)
        return false;
    // Caches the record the database handed back, not the play's own numbers. is_loaded_ is left
    // alone, so a save before Load adds one entry while IsLoaded still answers false.
    cache_.insert_or_assign({song_id, difficulty_id}, std::move(*record));
    return true;
}

}  // namespace Lumivane::GlobalManager

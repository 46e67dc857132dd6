#pragma once

// The best record of every chart, held in memory for the song list, and the one entry through
// which a finished play is saved (which keeps this view in step with the database). Main thread
// only.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "utilities/database/SongRecordModel.h"
#include "utilities/singleton/LazySingleton.h"

namespace Lumivane::GlobalManager {

class GlobalSongRecords : public Utilities::Singleton::LazySingleton<GlobalSongRecords> {
  public:
    using SongRecordModel = Utilities::Database::DatabaseModel::SongRecordModel;

    // Replaces the cache with every best record of the database.
    void Load();
    bool IsLoaded() const { return is_loaded_; }

    // The cached record of the chart; none when it was never saved (or nothing is loaded yet).
    std::optional<SongRecordModel> Find(std::int32_t song_id, std::int32_t difficulty_id) const;

    // Saves the play through the database and caches the chart's new best record. False when the
    // database wrote no best record; database failures propagate. Either way the cache is then
    // unchanged. clear_status is a result status value (Failed 0 .. AllPrecise 3).
    bool SavePlay(std::int32_t song_id,
                  std::int32_t difficulty_id,
                  std::int32_t score,
                  float accuracy,
                  float chart_constant,
                  std::int32_t clear_status);

  private:
    std::map<std::pair<std::int32_t, std::int32_t>, SongRecordModel> cache_;
    bool is_loaded_ = false;
};

}  // namespace Lumivane::GlobalManager

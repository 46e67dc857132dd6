#pragma once

// The list song select shows for one difficulty: the catalogue's songs that have a chart of it,
// that match the search text, sorted by the chosen key and direction. Every rebuild makes new
// items with the player's best records from the in-memory record cache and publishes them through
// the song array it was given (which its owner keeps alive for as long as this list).
//
// Not a view: it knows nothing of the carousel, the preview or the stored settings. Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/song_select_scene/SongCardItem.h"
#include "scenes/song_select_scene/SongSortKey.h"
#include "utilities/events/ObservableValue.h"
#include "utilities/level_metadata/MetadataRoot.h"

namespace Lumivane::Scenes::SongSelectScene {

class ScrollMetadataManager {
  public:
    using LevelDifficulty = Utilities::Json::Entity::LevelMetadata::LevelDifficulty;
    using MetadataRoot = Utilities::Json::Entity::LevelMetadata::MetadataRoot;
    // Shared so that a publish copies no song and the carousel can keep what it shows.
    using SongArray = std::shared_ptr<const std::vector<SongCardItem>>;

    explicit ScrollMetadataManager(Utilities::Events::ObservableValue<SongArray>& song_array);

    // Null throws ArgumentNullException ("levelMetadata"). The root must outlive this list.
    void SetLevelMetadata(const MetadataRoot* level_metadata);
    void SetSort(SongSortKey key, bool descending);
    // Stored trimmed of white space at both ends.
    void SetSearch(std::string_view text);

    // Rebuilds the list for the difficulty and publishes it (always, also when it did not change).
    void BuildList(LevelDifficulty difficulty);

    // The item's first chart of the current difficulty; none throws InvalidOperationException.
    const SongCardChart& ChartFor(const SongCardItem& item) const;
    // The item's first chart of the difficulty, or null. The card, the details and the play all
    // use this one chart, so a song with two charts of a difficulty never shows one and plays the
    // other.
    static const SongCardChart* FindChart(const SongCardItem& item, LevelDifficulty difficulty);

    // Whether the text contains the search text, ignoring case (ordinal, ASCII letters folded).
    bool ContainsSearch(std::string_view text) const;

    // The BPM text as an invariant float; 0 for text that does not parse and for NaN or an
    // infinity, so that every text has a place in the order.
    static float ParseBpm(std::string_view text);
    // "m:s" or "h:m:s" of invariant integers in seconds; 0 for anything else, also for parts
    // outside 32 bits. Computed in 64 bits, so no length text overflows.
    static std::int64_t ParseDuration(std::string_view text);

    LevelDifficulty CurrentDifficulty() const { return difficulty_; }
    const std::string& SearchText() const { return search_; }

  private:
    SongCardItem CreateItem(const Utilities::Json::Entity::LevelMetadata::Level& level) const;
    bool MatchesSearch(const SongCardItem& item) const;
    // Negative, zero or positive as a sorts before, with or after b.
    int Compare(const SongCardItem& a, const SongCardItem& b) const;

    Utilities::Events::ObservableValue<SongArray>& song_array_;
    const MetadataRoot* level_metadata_ = nullptr;
    LevelDifficulty difficulty_ = LevelDifficulty::Null;
    SongSortKey sort_key_ = SongSortKey::Rank;
    bool descending_ = false;
    std::string search_;
};

}  // namespace Lumivane::Scenes::SongSelectScene
